#pragma once

#include "model/action.h"

namespace Tavimo {
class UpdateActionPrivate;

/** Changing a booking. */
class TAVIMO_EXPORT UpdateAction : public Action
{
    TAVIMO_SUBVALUE(UpdateAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::UpdateAction)
