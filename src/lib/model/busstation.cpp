/*
 * Defines a place type without fields of its own, compared by Place's operators alone.
 */
#include "model/busstation.h"
#include "model/place_p.h"

namespace Tavimo {
class BusStationPrivate : public PlacePrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(BusStationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(BusStation, Place)
} // namespace Tavimo
