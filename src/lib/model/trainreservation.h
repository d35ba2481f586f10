#pragma once

#include "model/reservation.h"

namespace Tavimo {
class TrainReservationPrivate;

/** A booked train journey. */
class TAVIMO_EXPORT TrainReservation : public Reservation
{
    TAVIMO_SUBVALUE(TrainReservation, Reservation)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::TrainReservation)
