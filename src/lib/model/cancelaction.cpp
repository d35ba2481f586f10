/*
 * Makes cancelling a type of its own without new fields; target and result come from Action.
 */
#include "model/cancelaction.h"
#include "model/action_p.h"

namespace Tavimo {
class CancelActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(CancelActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(CancelAction, Action)
} // namespace Tavimo
