/*
 * Declares a Reservation subtype without extra properties, so the type alone marks the booking as
 * one for an event.
 */
#pragma once

#include "model/reservation.h"

namespace Tavimo {
class EventReservationPrivate;

/** A booked event. */
class TAVIMO_EXPORT EventReservation : public Reservation
{
    TAVIMO_SUBVALUE(EventReservation, Reservation)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::EventReservation)
