/*
 * Implements a reservation subtype that adds no fields; whatever it stores comes from
 * ReservationPrivate, and its own comparison tuple is empty.
 */
#include "model/eventreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class EventReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(EventReservationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(EventReservation, Reservation)
} // namespace Tavimo
