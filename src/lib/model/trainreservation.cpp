/*
 * Implements TrainReservation as a Reservation without further fields; its empty tuple hides the
 * list of ReservationPrivate.
 */
#include "model/trainreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class TrainReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(TrainReservationPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(TrainReservation, Reservation)
} // namespace Tavimo
