/*
 * Declares PostalAddress as a value type of five strings plus an emptiness check computed from
 * them, which has no setter.
 */
#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class PostalAddressPrivate;

/** A postal address as free text fields. */
class TAVIMO_EXPORT PostalAddress
{
    TAVIMO_VALUE(PostalAddress)
    TAVIMO_PROPERTY(QString, streetAddress, setStreetAddress)
    TAVIMO_PROPERTY(QString, addressLocality, setAddressLocality)
    TAVIMO_PROPERTY(QString, postalCode, setPostalCode)
    TAVIMO_PROPERTY(QString, addressRegion, setAddressRegion)
    TAVIMO_PROPERTY(QString, addressCountry, setAddressCountry)
    TAVIMO_COMPUTED_PROPERTY(bool, isEmpty)
};
} // namespace Tavimo

// Needs the complete type, so it follows the class, and stands outside the namespace as Qt
// requires.
Q_DECLARE_METATYPE(Tavimo::PostalAddress)
