/*
 * Makes bus bookings a type of their own without new fields; Reservation's operators do the whole
 * comparison.
 */
#include "model/busreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class BusReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(BusReservationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(BusReservation, Reservation)
} // namespace Tavimo
