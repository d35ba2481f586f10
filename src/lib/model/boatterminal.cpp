/*
 * Defines a place type with no fields of its own; the empty tuple leaves comparison to Place.
 */
#include "model/boatterminal.h"
#include "model/place_p.h"

namespace Tavimo {
class BoatTerminalPrivate : public PlacePrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(BoatTerminalPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(BoatTerminal, Place)
} // namespace Tavimo
