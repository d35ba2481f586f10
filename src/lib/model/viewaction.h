#pragma once

#include "model/action.h"

namespace Tavimo {
class ViewActionPrivate;

/** Viewing a booking online. */
class TAVIMO_EXPORT ViewAction : public Action
{
    TAVIMO_SUBVALUE(ViewAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ViewAction)
