/*
 * Extends the common reservation data with what belongs to one passenger's place on board, all
 * kept as text. The flight itself is not among the fields added here.
 */
#include "model/flightreservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
class FlightReservationPrivate : public ReservationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(FlightReservationPrivate)

    QString passengerSequenceNumber;
    // Text and not a number, since a seat such as 12A includes a letter.
    QString airplaneSeat;
    QString boardingGroup;

    // Lists the three fields added at this level only; those of ReservationPrivate are not
    // repeated.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &FlightReservationPrivate::boardingGroup, &FlightReservationPrivate::airplaneSeat,
            &FlightReservationPrivate::passengerSequenceNumber };
    }
};

TAVIMO_MAKE_SUBVALUE(FlightReservation, Reservation)
TAVIMO_MAKE_PROPERTY(FlightReservation, QString, passengerSequenceNumber, setPassengerSequenceNumber)
TAVIMO_MAKE_PROPERTY(FlightReservation, QString, airplaneSeat, setAirplaneSeat)
TAVIMO_MAKE_PROPERTY(FlightReservation, QString, boardingGroup, setBoardingGroup)
} // namespace Tavimo
