/*
 * Links a tourist attraction with arrival and departure times in shared data and generates the
 * accessors from macros.
 */
#include "model/touristattractionvisit.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class TouristAttractionVisitPrivate : public QSharedData
{
public:
    TouristAttraction touristAttraction;
    // Starts out invalid, so an unknown time can be told from a real one.
    QDateTime arrivalTime;
    QDateTime departureTime;

    // Departure comes first, then arrival, then the attraction: the reverse of the declarations.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &TouristAttractionVisitPrivate::departureTime, &TouristAttractionVisitPrivate::arrivalTime,
            &TouristAttractionVisitPrivate::touristAttraction };
    }
};

TAVIMO_MAKE_VALUE(TouristAttractionVisit)
TAVIMO_MAKE_PROPERTY(TouristAttractionVisit, TouristAttraction, touristAttraction, setTouristAttraction)
TAVIMO_MAKE_PROPERTY(TouristAttractionVisit, QDateTime, arrivalTime, setArrivalTime)
TAVIMO_MAKE_PROPERTY(TouristAttractionVisit, QDateTime, departureTime, setDepartureTime)
} // namespace Tavimo
