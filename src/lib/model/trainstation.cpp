/*
 * Implements TrainStation as a Place without further fields, so its own comparison tuple is empty.
 */
#include "model/trainstation.h"
#include "model/place_p.h"

namespace Tavimo {
class TrainStationPrivate : public PlacePrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(TrainStationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(TrainStation, Place)
} // namespace Tavimo
