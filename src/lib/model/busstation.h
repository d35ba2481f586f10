#pragma once

#include "model/place.h"

namespace Tavimo {
class BusStationPrivate;

/** A bus station or stop. */
class TAVIMO_EXPORT BusStation : public Place
{
    TAVIMO_SUBVALUE(BusStation, Place)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BusStation)
