#pragma once

#include "model/postaladdress.h"
#include "tavimo_export.h"

#include <QString>

namespace Tavimo {

/** Splits a postal code written into the locality of an address, guided by
 *  the address format of the address's country. */
class TAVIMO_EXPORT AddressParser
{
public:
    /** Two-letter country whose format applies when the address names none. */
    void setDefaultCountry(const QString &country);
    void parse(const PostalAddress &address);
    /** The address of the last parse, with postal code and locality separated. */
    PostalAddress result() const;

private:
    void splitPostalCode();

    PostalAddress m_result;
    QString m_defaultCountry;
};
} // namespace Tavimo
