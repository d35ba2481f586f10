/*
 * Declares a flight value that combines an airline and two airports with times, terminals and a
 * gate. The departure day is declared like an ordinary property, but its getter falls back to the
 * departure or boarding time while no valid day is stored.
 */
#pragma once

#include "model/airline.h"
#include "model/airport.h"
#include "model/datatypes.h"

namespace Tavimo {
class FlightPrivate;

/** A flight. */
class TAVIMO_EXPORT Flight
{
    TAVIMO_VALUE(Flight)
    TAVIMO_PROPERTY(QString, flightNumber, setFlightNumber)
    TAVIMO_PROPERTY(Airline, airline, setAirline)
    TAVIMO_PROPERTY(Airport, departureAirport, setDepartureAirport)
    TAVIMO_PROPERTY(QString, departureGate, setDepartureGate)
    TAVIMO_PROPERTY(QString, departureTerminal, setDepartureTerminal)
    TAVIMO_PROPERTY(QDateTime, departureTime, setDepartureTime)
    TAVIMO_PROPERTY(Airport, arrivalAirport, setArrivalAirport)
    TAVIMO_PROPERTY(QString, arrivalTerminal, setArrivalTerminal)
    TAVIMO_PROPERTY(QDateTime, arrivalTime, setArrivalTime)
    TAVIMO_PROPERTY(QDateTime, boardingTime, setBoardingTime)
    TAVIMO_PROPERTY(QDate, departureDay, setDepartureDay)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Flight)
