/*
 * Declares check-in as an Action without stored properties of its own, using Action's handle.
 */
#pragma once

#include "model/action.h"

namespace Tavimo {
class CheckInActionPrivate;

/** Checking in. */
class TAVIMO_EXPORT CheckInAction : public Action
{
    TAVIMO_SUBVALUE(CheckInAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::CheckInAction)
