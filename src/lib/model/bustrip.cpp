/*
 * Stores a bus journey in a shared private and generates its accessors, with a separate macro for
 * the departure day that is also given the departure time.
 */
#include "model/bustrip.h"
#include "model/departureday_p.h"

namespace Tavimo {
class BusTripPrivate : public QSharedData
{
public:
    QString arrivalPlatform;
    BusStation arrivalBusStop;
    QDateTime arrivalTime;
    QString departurePlatform;
    BusStation departureBusStop;
    QDateTime departureTime;
    QDate departureDay;
    QString busName;
    QString busNumber;
    Organization provider;

    static constexpr auto comparisonOrder()
    {
        // Provider, number and name come first, so the trips of one line stand together, sorted by
        // departure and then by arrival. The first unequal field decides: if those three are
        // equal, a bus leaving at 9:00 sorts before one leaving at 10:00, wherever they stop.
        return std::tuple { &BusTripPrivate::provider, &BusTripPrivate::busNumber, &BusTripPrivate::busName,
            &BusTripPrivate::departureTime, &BusTripPrivate::departureBusStop, &BusTripPrivate::departurePlatform,
            &BusTripPrivate::arrivalTime, &BusTripPrivate::arrivalBusStop, &BusTripPrivate::arrivalPlatform };
    }
};

TAVIMO_MAKE_VALUE(BusTrip)
TAVIMO_MAKE_PROPERTY(BusTrip, QString, arrivalPlatform, setArrivalPlatform)
TAVIMO_MAKE_PROPERTY(BusTrip, BusStation, arrivalBusStop, setArrivalBusStop)
TAVIMO_MAKE_PROPERTY(BusTrip, QDateTime, arrivalTime, setArrivalTime)
TAVIMO_MAKE_PROPERTY(BusTrip, QString, departurePlatform, setDeparturePlatform)
TAVIMO_MAKE_PROPERTY(BusTrip, BusStation, departureBusStop, setDepartureBusStop)
TAVIMO_MAKE_PROPERTY(BusTrip, QDateTime, departureTime, setDepartureTime)
TAVIMO_MAKE_PROPERTY(BusTrip, QString, busName, setBusName)
TAVIMO_MAKE_PROPERTY(BusTrip, QString, busNumber, setBusNumber)
TAVIMO_MAKE_PROPERTY(BusTrip, Organization, provider, setProvider)
TAVIMO_MAKE_DEPARTURE_DAY(BusTrip, &d->departureTime)
} // namespace Tavimo
