/*
 * Generates the value and property functions of Place and works out its geo URI on request.
 */
#include "model/place.h"
#include "model/geouri.h"
#include "model/place_p.h"

namespace Tavimo {
TAVIMO_MAKE_VALUE(Place)
TAVIMO_MAKE_PROPERTY(Place, QString, name, setName)
TAVIMO_MAKE_PROPERTY(Place, PostalAddress, address, setAddress)
TAVIMO_MAKE_PROPERTY(Place, GeoCoordinates, geo, setGeo)
TAVIMO_MAKE_PROPERTY(Place, QString, telephone, setTelephone)
TAVIMO_MAKE_PROPERTY(Place, QString, identifier, setIdentifier)
} // namespace Tavimo

namespace Tavimo {
// Nothing is cached: the current coordinates and address are passed on at every call.
QUrl Place::geoUri() const
{
    return Internal::geoUri(d->geo, d->address);
}
} // namespace Tavimo
