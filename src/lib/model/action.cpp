/*
 * Generates the members of Action from the value and property macros.
 */
#include "model/action.h"
#include "model/action_p.h"

namespace Tavimo {
TAVIMO_MAKE_VALUE(Action)
TAVIMO_MAKE_PROPERTY(Action, QUrl, target, setTarget)
TAVIMO_MAKE_PROPERTY(Action, QVariant, result, setResult)
} // namespace Tavimo
