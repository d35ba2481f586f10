/*
 * Declares a Reservation subtype that adds the two ends of a stay and a free-text room
 * description; the lodging itself is not a property added here.
 */
#pragma once

#include "model/reservation.h"

namespace Tavimo {
class LodgingReservationPrivate;

/** A hotel stay. */
class TAVIMO_EXPORT LodgingReservation : public Reservation
{
    TAVIMO_SUBVALUE(LodgingReservation, Reservation)
    TAVIMO_PROPERTY(QDateTime, checkinTime, setCheckinTime)
    TAVIMO_PROPERTY(QDateTime, checkoutTime, setCheckoutTime)
    TAVIMO_PROPERTY(QString, lodgingUnitDescription, setLodgingUnitDescription)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::LodgingReservation)
