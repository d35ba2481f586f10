/*
 * Declares ReserveAction as a distinct type that adds no properties to Action.
 */
#pragma once

#include "model/action.h"

namespace Tavimo {
class ReserveActionPrivate;

/** Reserving. */
class TAVIMO_EXPORT ReserveAction : public Action
{
    TAVIMO_SUBVALUE(ReserveAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ReserveAction)
