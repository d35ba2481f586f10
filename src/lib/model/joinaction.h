#pragma once

#include "model/action.h"

namespace Tavimo {
class JoinActionPrivate;

/** Joining, for example an online meeting. */
class TAVIMO_EXPORT JoinAction : public Action
{
    TAVIMO_SUBVALUE(JoinAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::JoinAction)
