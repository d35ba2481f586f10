/*
 * Implements an action subtype that brings no data beyond ActionPrivate, hence the empty
 * comparison tuple.
 */
#include "model/joinaction.h"
#include "model/action_p.h"

namespace Tavimo {
class JoinActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(JoinActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(JoinAction, Action)
} // namespace Tavimo
