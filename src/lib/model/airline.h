#pragma once

#include "model/organization.h"

namespace Tavimo {
class AirlinePrivate;

/** An airline, known by its IATA designator. */
class TAVIMO_EXPORT Airline : public Organization
{
    TAVIMO_SUBVALUE(Airline, Organization)
    TAVIMO_PROPERTY(QString, iataCode, setIataCode)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Airline)
