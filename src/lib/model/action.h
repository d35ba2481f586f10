#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class ActionPrivate;

/** Something a user can do about a booking. */
class TAVIMO_EXPORT Action
{
    TAVIMO_VALUE(Action)
    TAVIMO_PROPERTY(QUrl, target, setTarget)
    TAVIMO_PROPERTY(QVariant, result, setResult)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Action)
