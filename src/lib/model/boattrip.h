/*
 * Declares a boat journey as a single pointer to shared data, so copying one only raises a
 * reference count.
 */
#pragma once

#include "model/boatterminal.h"
#include "model/datatypes.h"

namespace Tavimo {
// Enough for declaring the handle; the fields stay out of the interface.
class BoatTripPrivate;

/** A ferry or boat journey. */
class TAVIMO_EXPORT BoatTrip
{
    TAVIMO_VALUE(BoatTrip)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(BoatTerminal, arrivalBoatTerminal, setArrivalBoatTerminal)
    TAVIMO_PROPERTY(QDateTime, arrivalTime, setArrivalTime)
    TAVIMO_PROPERTY(BoatTerminal, departureBoatTerminal, setDepartureBoatTerminal)
    TAVIMO_PROPERTY(QDateTime, departureTime, setDepartureTime)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BoatTrip)
