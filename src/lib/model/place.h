/*
 * Declares Place, which joins stored name, address and contact fields with a geo URI that has a
 * getter but no setter.
 */
#pragma once

#include "model/datatypes.h"
#include "model/geocoordinates.h"
#include "model/postaladdress.h"

namespace Tavimo {
class PlacePrivate;

/** A named location with an address and coordinates. */
class TAVIMO_EXPORT Place
{
    TAVIMO_VALUE(Place)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(PostalAddress, address, setAddress)
    TAVIMO_PROPERTY(GeoCoordinates, geo, setGeo)
    TAVIMO_PROPERTY(QString, telephone, setTelephone)
    TAVIMO_PROPERTY(QString, identifier, setIdentifier)
    TAVIMO_COMPUTED_PROPERTY(QUrl, geoUri)
};
} // namespace Tavimo

// Lets a Place be held in a QVariant; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Tavimo::Place)
