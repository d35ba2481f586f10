/*
 * Extends the common reservation data with the time span of a table booking and the number of
 * guests.
 */
#include "model/foodestablishmentreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class FoodEstablishmentReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(FoodEstablishmentReservationPrivate)

    QDateTime endTime;
    QDateTime startTime;
    // The initialiser matters: a plain int member would otherwise hold an indeterminate value
    // until the setter ran. Zero therefore also means that no size was given.
    int partySize = 0;

    // The tuple has its own sequence, start time, party size, end time, so reordering the fields
    // above does not change it.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &FoodEstablishmentReservationPrivate::startTime,
            &FoodEstablishmentReservationPrivate::partySize, &FoodEstablishmentReservationPrivate::endTime };
    }
};

TAVIMO_MAKE_SUBVALUE(FoodEstablishmentReservation, Reservation)
TAVIMO_MAKE_PROPERTY(FoodEstablishmentReservation, QDateTime, endTime, setEndTime)
TAVIMO_MAKE_PROPERTY(FoodEstablishmentReservation, int, partySize, setPartySize)
TAVIMO_MAKE_PROPERTY(FoodEstablishmentReservation, QDateTime, startTime, setStartTime)
} // namespace Tavimo
