#pragma once

#include "model/datatypes.h"
#include "model/touristattraction.h"

namespace Tavimo {
class TouristAttractionVisitPrivate;

/** A visit to a tourist attraction between two times. */
class TAVIMO_EXPORT TouristAttractionVisit
{
    TAVIMO_VALUE(TouristAttractionVisit)
    TAVIMO_PROPERTY(TouristAttraction, touristAttraction, setTouristAttraction)
    TAVIMO_PROPERTY(QDateTime, arrivalTime, setArrivalTime)
    TAVIMO_PROPERTY(QDateTime, departureTime, setDepartureTime)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::TouristAttractionVisit)
