/*
 * Implements ReserveAction as an Action with no fields of its own, hence the empty comparison
 * tuple.
 */
#include "model/reserveaction.h"
#include "model/action_p.h"

namespace Tavimo {
class ReserveActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(ReserveActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(ReserveAction, Action)
} // namespace Tavimo
