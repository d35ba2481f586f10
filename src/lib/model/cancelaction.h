#pragma once

#include "model/action.h"

namespace Tavimo {
class CancelActionPrivate;

/** Cancelling a booking. */
class TAVIMO_EXPORT CancelAction : public Action
{
    TAVIMO_SUBVALUE(CancelAction, Action)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::CancelAction)
