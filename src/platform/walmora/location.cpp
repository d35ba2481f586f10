/*
 * Stores the coordinates as given; NaN marks a value that is missing.
 */
#include "location.h"

using namespace Walmora;

Location::Location(double latitude, double longitude, double altitude, const QString &relevantText)
    : m_latitude(latitude)
    , m_longitude(longitude)
    , m_altitude(altitude)
    , m_relevantText(relevantText)
{ }
