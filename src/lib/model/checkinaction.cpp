/*
 * Makes checking in a type of its own without new fields; Action's operators do the comparison.
 */
#include "model/checkinaction.h"
#include "model/action_p.h"

namespace Tavimo {
class CheckInActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(CheckInActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(CheckInAction, Action)
} // namespace Tavimo
