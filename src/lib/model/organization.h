/*
 * Declares the base value for businesses, with contact data, address, coordinates and possible
 * actions. The geo URI is a computed property without a setter: change geo or address to change
 * it.
 */
#pragma once

#include "model/datatypes.h"
#include "model/geocoordinates.h"
#include "model/postaladdress.h"
#include <QVariantList>

namespace Tavimo {
class OrganizationPrivate;

/** A provider, issuer or venue. */
class TAVIMO_EXPORT Organization
{
    TAVIMO_VALUE(Organization)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(QString, identifier, setIdentifier)
    TAVIMO_PROPERTY(QString, description, setDescription)
    TAVIMO_PROPERTY(QUrl, image, setImage)
    TAVIMO_PROPERTY(QUrl, logo, setLogo)
    TAVIMO_PROPERTY(QString, email, setEmail)
    TAVIMO_PROPERTY(QString, telephone, setTelephone)
    TAVIMO_PROPERTY(QUrl, url, setUrl)
    TAVIMO_PROPERTY(PostalAddress, address, setAddress)
    TAVIMO_PROPERTY(GeoCoordinates, geo, setGeo)
    TAVIMO_PROPERTY(QVariantList, potentialAction, setPotentialAction)
    TAVIMO_COMPUTED_PROPERTY(QUrl, geoUri)
};
} // namespace Tavimo

// Covers Organization only; each subclass has its own declaration, because a metatype belongs to
// one exact type.
Q_DECLARE_METATYPE(Tavimo::Organization)
