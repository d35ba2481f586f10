/*
 * Declares a bus journey as a value type: one pointer to a shared private, with properties that
 * Qt's meta-object system can read and write by name. The accessors of departureDay are declared
 * like the others but defined by a macro of their own.
 */
#pragma once

#include "model/busstation.h"
#include "model/datatypes.h"
#include "model/organization.h"

namespace Tavimo {
class BusTripPrivate;

/** A bus journey. */
class TAVIMO_EXPORT BusTrip
{
    TAVIMO_VALUE(BusTrip)
    TAVIMO_PROPERTY(QString, arrivalPlatform, setArrivalPlatform)
    TAVIMO_PROPERTY(BusStation, arrivalBusStop, setArrivalBusStop)
    TAVIMO_PROPERTY(QDateTime, arrivalTime, setArrivalTime)
    TAVIMO_PROPERTY(QString, departurePlatform, setDeparturePlatform)
    TAVIMO_PROPERTY(BusStation, departureBusStop, setDepartureBusStop)
    TAVIMO_PROPERTY(QDateTime, departureTime, setDepartureTime)
    TAVIMO_PROPERTY(QString, busName, setBusName)
    TAVIMO_PROPERTY(QString, busNumber, setBusNumber)
    TAVIMO_PROPERTY(Organization, provider, setProvider)
    TAVIMO_PROPERTY(QDate, departureDay, setDepartureDay)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BusTrip)
