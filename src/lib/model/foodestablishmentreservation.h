/*
 * Declares a Reservation subtype that adds start, end and party size; an unset party size reads as
 * 0, so callers cannot tell it from an explicit zero.
 */
#pragma once

#include "model/reservation.h"

namespace Tavimo {
class FoodEstablishmentReservationPrivate;

/** A table at a restaurant. */
class TAVIMO_EXPORT FoodEstablishmentReservation : public Reservation
{
    TAVIMO_SUBVALUE(FoodEstablishmentReservation, Reservation)
    TAVIMO_PROPERTY(QDateTime, endTime, setEndTime)
    TAVIMO_PROPERTY(int, partySize, setPartySize)
    TAVIMO_PROPERTY(QDateTime, startTime, setStartTime)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::FoodEstablishmentReservation)
