/*
 * Implements TouristAttraction as a Place without further fields; its empty tuple hides the list
 * of PlacePrivate.
 */
#include "model/touristattraction.h"
#include "model/place_p.h"

namespace Tavimo {
class TouristAttractionPrivate : public PlacePrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(TouristAttractionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(TouristAttraction, Place)
} // namespace Tavimo
