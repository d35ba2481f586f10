/*
 * Backs ViewAction with a private class that contributes an empty tuple as its comparison order.
 */
#include "model/viewaction.h"
#include "model/action_p.h"

namespace Tavimo {
class ViewActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(ViewActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(ViewAction, Action)
} // namespace Tavimo
