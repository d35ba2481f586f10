/*
 * Declares RentalCarReservation, which adds two times and two places to Reservation; the car
 * itself has no property of its own here.
 */
#pragma once

#include "model/place.h"
#include "model/reservation.h"

namespace Tavimo {
class RentalCarReservationPrivate;

/** A rental car booking. */
class TAVIMO_EXPORT RentalCarReservation : public Reservation
{
    TAVIMO_SUBVALUE(RentalCarReservation, Reservation)
    TAVIMO_PROPERTY(QDateTime, dropoffTime, setDropoffTime)
    TAVIMO_PROPERTY(QDateTime, pickupTime, setPickupTime)
    TAVIMO_PROPERTY(Place, pickupLocation, setPickupLocation)
    TAVIMO_PROPERTY(Place, dropoffLocation, setDropoffLocation)
};
} // namespace Tavimo

// Registered separately from Reservation, as a QVariant stores the exact type.
Q_DECLARE_METATYPE(Tavimo::RentalCarReservation)
