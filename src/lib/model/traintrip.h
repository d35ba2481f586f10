/*
 * Declares TrainTrip, a value type with two stations, their platforms and times, and the train's
 * name, number and operator. The departure day is declared like an ordinary property although its
 * implementation comes from a dedicated macro.
 */
#pragma once

#include "model/datatypes.h"
#include "model/organization.h"
#include "model/trainstation.h"

namespace Tavimo {
class TrainTripPrivate;

/** A train journey. */
class TAVIMO_EXPORT TrainTrip
{
    TAVIMO_VALUE(TrainTrip)
    TAVIMO_PROPERTY(QString, arrivalPlatform, setArrivalPlatform)
    TAVIMO_PROPERTY(TrainStation, arrivalStation, setArrivalStation)
    TAVIMO_PROPERTY(QDateTime, arrivalTime, setArrivalTime)
    TAVIMO_PROPERTY(QString, departurePlatform, setDeparturePlatform)
    TAVIMO_PROPERTY(TrainStation, departureStation, setDepartureStation)
    TAVIMO_PROPERTY(QDateTime, departureTime, setDepartureTime)
    TAVIMO_PROPERTY(QString, trainName, setTrainName)
    TAVIMO_PROPERTY(QString, trainNumber, setTrainNumber)
    TAVIMO_PROPERTY(Organization, provider, setProvider)
    TAVIMO_PROPERTY(QDate, departureDay, setDepartureDay)
};
} // namespace Tavimo

// Allows a trip to be held in a QVariant, such as reservationFor.
Q_DECLARE_METATYPE(Tavimo::TrainTrip)
