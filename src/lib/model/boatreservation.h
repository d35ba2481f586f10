#pragma once

#include "model/reservation.h"

namespace Tavimo {
class BoatReservationPrivate;

/** A booked boat journey. */
class TAVIMO_EXPORT BoatReservation : public Reservation
{
    TAVIMO_SUBVALUE(BoatReservation, Reservation)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::BoatReservation)
