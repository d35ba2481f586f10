/*
 * Implements UpdateAction as an Action without further fields, which is why its comparison tuple
 * is empty.
 */
#include "model/updateaction.h"
#include "model/action_p.h"

namespace Tavimo {
class UpdateActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(UpdateActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(UpdateAction, Action)
} // namespace Tavimo
