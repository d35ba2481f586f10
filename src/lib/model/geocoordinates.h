#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class GeoCoordinatesPrivate;

/** A point on the earth in decimal degrees. */
class TAVIMO_EXPORT GeoCoordinates
{
    TAVIMO_VALUE(GeoCoordinates)
    TAVIMO_PROPERTY(double, latitude, setLatitude)
    TAVIMO_PROPERTY(double, longitude, setLongitude)
    TAVIMO_COMPUTED_PROPERTY(bool, isValid)
public:
    GeoCoordinates(double latitude, double longitude);
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::GeoCoordinates)
