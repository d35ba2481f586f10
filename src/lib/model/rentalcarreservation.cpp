/*
 * Extends the common reservation data with the times and places of collecting and returning a
 * rental car. The accessors for the shared booking fields come from Reservation, and those
 * generated here cover the additions.
 */
#include "model/rentalcarreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class RentalCarReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(RentalCarReservationPrivate)

    QDateTime dropoffTime;
    QDateTime pickupTime;
    Place pickupLocation;
    Place dropoffLocation;

    // Names just the four fields added here; the inherited ones are listed by the function of the
    // same name in ReservationPrivate, which this one hides.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &RentalCarReservationPrivate::dropoffLocation, &RentalCarReservationPrivate::pickupLocation,
            &RentalCarReservationPrivate::pickupTime, &RentalCarReservationPrivate::dropoffTime };
    }
};

TAVIMO_MAKE_SUBVALUE(RentalCarReservation, Reservation)
TAVIMO_MAKE_PROPERTY(RentalCarReservation, QDateTime, dropoffTime, setDropoffTime)
TAVIMO_MAKE_PROPERTY(RentalCarReservation, QDateTime, pickupTime, setPickupTime)
TAVIMO_MAKE_PROPERTY(RentalCarReservation, Place, pickupLocation, setPickupLocation)
TAVIMO_MAKE_PROPERTY(RentalCarReservation, Place, dropoffLocation, setDropoffLocation)
} // namespace Tavimo
