#pragma once

#include "model/place.h"

namespace Tavimo {
class BoatTerminalPrivate;

/** A ferry or boat terminal. */
class TAVIMO_EXPORT BoatTerminal : public Place
{
    TAVIMO_SUBVALUE(BoatTerminal, Place)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BoatTerminal)
