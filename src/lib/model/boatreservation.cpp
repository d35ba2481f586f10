/*
 * Makes boat bookings a type of their own without new fields, so comparison falls through to
 * Reservation's operators.
 */
#include "model/boatreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class BoatReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(BoatReservationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(BoatReservation, Reservation)
} // namespace Tavimo
