/*
 * Stores a boat journey in a shared private and generates its accessors; copies share that private
 * until a setter changes a value in one of them.
 */
#include "model/boattrip.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class BoatTripPrivate : public QSharedData
{
public:
    QString name;
    BoatTerminal arrivalBoatTerminal;
    QDateTime arrivalTime;
    BoatTerminal departureBoatTerminal;
    QDateTime departureTime;

    static constexpr auto comparisonOrder()
    {
        // Trips sort by departure time first and by name last. A field missing from this list
        // would be ignored by both == and <.
        return std::tuple { &BoatTripPrivate::departureTime, &BoatTripPrivate::departureBoatTerminal,
            &BoatTripPrivate::arrivalTime, &BoatTripPrivate::arrivalBoatTerminal, &BoatTripPrivate::name };
    }
};

TAVIMO_MAKE_VALUE(BoatTrip)
TAVIMO_MAKE_PROPERTY(BoatTrip, QString, name, setName)
TAVIMO_MAKE_PROPERTY(BoatTrip, BoatTerminal, arrivalBoatTerminal, setArrivalBoatTerminal)
TAVIMO_MAKE_PROPERTY(BoatTrip, QDateTime, arrivalTime, setArrivalTime)
TAVIMO_MAKE_PROPERTY(BoatTrip, BoatTerminal, departureBoatTerminal, setDepartureBoatTerminal)
TAVIMO_MAKE_PROPERTY(BoatTrip, QDateTime, departureTime, setDepartureTime)
} // namespace Tavimo
