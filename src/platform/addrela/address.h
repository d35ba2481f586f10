#pragma once

#include "platformexport.h"

#include <QString>

namespace Addrela {

/** How an address is laid out when formatted. */
enum class AddressFormatStyle
{
    Label = 0,
    Postal = 1,
    /** Over several lines. */
    MultiLine = 2,
    Business = 3,
    /** On one line. */
    SingleLine = 4,
    /** One line of street, postal code, locality, region and country, for map searches. */
    GeoUriQuery = 5,
};

/** A postal address value. */
class TAVIMO_PLATFORM_EXPORT Address
{
public:
    Address() = default;

    QString street() const { return m_street; }
    void setStreet(const QString &street) { m_street = street; }
    QString postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &postalCode) { m_postalCode = postalCode; }
    QString locality() const { return m_locality; }
    void setLocality(const QString &locality) { m_locality = locality; }
    QString region() const { return m_region; }
    void setRegion(const QString &region) { m_region = region; }
    QString country() const { return m_country; }
    void setCountry(const QString &country) { m_country = country; }

    bool isEmpty() const;

    /** The address as text; names are put first when given. */
    QString formatted(AddressFormatStyle style, const QString &personName, const QString &organizationName) const;

private:
    QString m_street;
    QString m_postalCode;
    QString m_locality;
    QString m_region;
    QString m_country;
};
} // namespace Addrela
