#pragma once

#include "model/place.h"

namespace Tavimo {
class TrainStationPrivate;

/** A railway station. */
class TAVIMO_EXPORT TrainStation : public Place
{
    TAVIMO_SUBVALUE(TrainStation, Place)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::TrainStation)
