/*
 * Generates the accessors of an organization and computes its map link. The private class comes
 * from a header, since the local business data derives from it.
 */
#include "model/organization.h"
#include "model/geouri.h"
#include "model/organization_p.h"

namespace Tavimo {
TAVIMO_MAKE_VALUE(Organization)
TAVIMO_MAKE_PROPERTY(Organization, QString, name, setName)
TAVIMO_MAKE_PROPERTY(Organization, QString, identifier, setIdentifier)
TAVIMO_MAKE_PROPERTY(Organization, QString, description, setDescription)
TAVIMO_MAKE_PROPERTY(Organization, QUrl, image, setImage)
TAVIMO_MAKE_PROPERTY(Organization, QUrl, logo, setLogo)
TAVIMO_MAKE_PROPERTY(Organization, QString, email, setEmail)
TAVIMO_MAKE_PROPERTY(Organization, QString, telephone, setTelephone)
TAVIMO_MAKE_PROPERTY(Organization, QUrl, url, setUrl)
TAVIMO_MAKE_PROPERTY(Organization, PostalAddress, address, setAddress)
TAVIMO_MAKE_PROPERTY(Organization, GeoCoordinates, geo, setGeo)
TAVIMO_MAKE_PROPERTY(Organization, QVariantList, potentialAction, setPotentialAction)
} // namespace Tavimo

namespace Tavimo {
// Computed anew on each call from the current coordinates and address, so no stored link can go
// stale. Valid coordinates win over the address. The Internal prefix is needed because the plain
// name would find this member function.
QUrl Organization::geoUri() const
{
    return Internal::geoUri(d->geo, d->address);
}
} // namespace Tavimo
