#pragma once

#include "model/reservation.h"

namespace Tavimo {
class BusReservationPrivate;

/** A booked bus journey. */
class TAVIMO_EXPORT BusReservation : public Reservation
{
    TAVIMO_SUBVALUE(BusReservation, Reservation)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BusReservation)
