/*
 * Implements an action that differs from its base by type alone; no field is added, so the
 * comparison tuple stays empty.
 */
#include "model/downloadaction.h"
#include "model/action_p.h"

namespace Tavimo {
class DownloadActionPrivate : public ActionPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(DownloadActionPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(DownloadAction, Action)
} // namespace Tavimo
