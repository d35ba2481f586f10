/*
 * Adds a pickup time and place to the common reservation data.
 */
#include "model/taxireservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class TaxiReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(TaxiReservationPrivate)

    QDateTime pickupTime;
    Place pickupLocation;

    // Names the two added fields alone and hides the base function of the same name, which covers
    // the shared booking fields.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &TaxiReservationPrivate::pickupLocation, &TaxiReservationPrivate::pickupTime };
    }
};

TAVIMO_MAKE_SUBVALUE(TaxiReservation, Reservation)
TAVIMO_MAKE_PROPERTY(TaxiReservation, QDateTime, pickupTime, setPickupTime)
TAVIMO_MAKE_PROPERTY(TaxiReservation, Place, pickupLocation, setPickupLocation)
} // namespace Tavimo
