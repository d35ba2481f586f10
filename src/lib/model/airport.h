#pragma once

#include "model/place.h"

namespace Tavimo {
class AirportPrivate;

/** An airport, known by its IATA code. */
class TAVIMO_EXPORT Airport : public Place
{
    TAVIMO_SUBVALUE(Airport, Place)
    TAVIMO_PROPERTY(QString, iataCode, setIataCode)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Airport)
