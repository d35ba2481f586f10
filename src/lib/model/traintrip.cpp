/*
 * Stores a train journey in shared data and generates its accessors. Most come from the common
 * property macro, while departureDay uses a macro of its own that is also given the address of
 * departureTime.
 */
#include "model/traintrip.h"
#include "model/departureday_p.h"

namespace Tavimo {
class TrainTripPrivate : public QSharedData
{
public:
    QString arrivalPlatform;
    TrainStation arrivalStation;
    QDateTime arrivalTime;
    QString departurePlatform;
    TrainStation departureStation;
    Organization provider;
    QDateTime departureTime;
    // A separate date field, so a day can be stored when the exact departure time is unknown.
    QDate departureDay;
    QString trainName;
    QString trainNumber;

    // Nearly the reverse of the declarations, but provider stands before departureTime here. Keep
    // this in mind when adding a field, as the tuple cannot be derived from the declarations by
    // simply reversing them.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &TrainTripPrivate::trainNumber, &TrainTripPrivate::trainName,
            &TrainTripPrivate::departureDay, &TrainTripPrivate::provider, &TrainTripPrivate::departureTime,
            &TrainTripPrivate::departureStation, &TrainTripPrivate::departurePlatform, &TrainTripPrivate::arrivalTime,
            &TrainTripPrivate::arrivalStation, &TrainTripPrivate::arrivalPlatform };
    }
};

TAVIMO_MAKE_VALUE(TrainTrip)
TAVIMO_MAKE_PROPERTY(TrainTrip, QString, arrivalPlatform, setArrivalPlatform)
TAVIMO_MAKE_PROPERTY(TrainTrip, TrainStation, arrivalStation, setArrivalStation)
TAVIMO_MAKE_PROPERTY(TrainTrip, QDateTime, arrivalTime, setArrivalTime)
TAVIMO_MAKE_PROPERTY(TrainTrip, QString, departurePlatform, setDeparturePlatform)
TAVIMO_MAKE_PROPERTY(TrainTrip, TrainStation, departureStation, setDepartureStation)
TAVIMO_MAKE_PROPERTY(TrainTrip, QDateTime, departureTime, setDepartureTime)
TAVIMO_MAKE_PROPERTY(TrainTrip, QString, trainName, setTrainName)
TAVIMO_MAKE_PROPERTY(TrainTrip, QString, trainNumber, setTrainNumber)
TAVIMO_MAKE_PROPERTY(TrainTrip, Organization, provider, setProvider)
TAVIMO_MAKE_DEPARTURE_DAY(TrainTrip, &d->departureTime)
} // namespace Tavimo
