/*
 * Declares TaxiReservation, which has a pickup time and place but, unlike the rental car booking,
 * no drop-off.
 */
#pragma once

#include "model/place.h"
#include "model/reservation.h"

namespace Tavimo {
class TaxiReservationPrivate;

/** A taxi booking. */
class TAVIMO_EXPORT TaxiReservation : public Reservation
{
    TAVIMO_SUBVALUE(TaxiReservation, Reservation)
    TAVIMO_PROPERTY(QDateTime, pickupTime, setPickupTime)
    TAVIMO_PROPERTY(Place, pickupLocation, setPickupLocation)
};
} // namespace Tavimo

// Registers this exact type for QVariant.
Q_DECLARE_METATYPE(Tavimo::TaxiReservation)
