/*
 * Extends the common reservation data with the check-in and check-out times of a stay and a text
 * about the room.
 */
#include "model/lodgingreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class LodgingReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(LodgingReservationPrivate)

    QDateTime checkinTime;
    QDateTime checkoutTime;
    QString lodgingUnitDescription;

    // Covers the fields introduced here; a field added above must be entered by hand as well.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &LodgingReservationPrivate::lodgingUnitDescription,
            &LodgingReservationPrivate::checkoutTime, &LodgingReservationPrivate::checkinTime };
    }
};

TAVIMO_MAKE_SUBVALUE(LodgingReservation, Reservation)
TAVIMO_MAKE_PROPERTY(LodgingReservation, QDateTime, checkinTime, setCheckinTime)
TAVIMO_MAKE_PROPERTY(LodgingReservation, QDateTime, checkoutTime, setCheckoutTime)
TAVIMO_MAKE_PROPERTY(LodgingReservation, QString, lodgingUnitDescription, setLodgingUnitDescription)
} // namespace Tavimo
