/*
 * Holds a latitude and longitude pair that starts out as NaN, so that an unset point differs from
 * the real point 0,0.
 */
#include "model/geocoordinates.h"
#include "model/datatypes_p.h"
#include <limits>

namespace Tavimo {
class GeoCoordinatesPrivate : public QSharedData
{
public:
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();

    static constexpr auto comparisonOrder()
    {
        return std::tuple { &GeoCoordinatesPrivate::longitude, &GeoCoordinatesPrivate::latitude };
    }
};

TAVIMO_MAKE_VALUE(GeoCoordinates)
TAVIMO_MAKE_PROPERTY(GeoCoordinates, double, latitude, setLatitude)
TAVIMO_MAKE_PROPERTY(GeoCoordinates, double, longitude, setLongitude)
} // namespace Tavimo

namespace Tavimo {
// Delegates to the default constructor first, so both setters work on a fully built value.
GeoCoordinates::GeoCoordinates(double latitude, double longitude)
    : GeoCoordinates()
{
    setLatitude(latitude);
    setLongitude(longitude);
}

// Both numbers must be set: latitude 52.5 with longitude still NaN is invalid. Only NaN is tested,
// not the range of degrees.
bool GeoCoordinates::isValid() const
{
    return !std::isnan(d->latitude) && !std::isnan(d->longitude);
}
} // namespace Tavimo
