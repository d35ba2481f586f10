/*
 * Declares a Reservation subtype with three text properties for the passenger's sequence number,
 * seat and boarding group; each needs its matching definition in the source file.
 */
#pragma once

#include "model/reservation.h"

namespace Tavimo {
class FlightReservationPrivate;

/** A booked flight. */
class TAVIMO_EXPORT FlightReservation : public Reservation
{
    TAVIMO_SUBVALUE(FlightReservation, Reservation)
    TAVIMO_PROPERTY(QString, passengerSequenceNumber, setPassengerSequenceNumber)
    TAVIMO_PROPERTY(QString, airplaneSeat, setAirplaneSeat)
    TAVIMO_PROPERTY(QString, boardingGroup, setBoardingGroup)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::FlightReservation)
