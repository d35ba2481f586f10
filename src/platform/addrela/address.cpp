/*
 * Turns an address into display text, dropping fields that are empty or hold only white space.
 */
#include "addrela/address.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Addrela {

bool Address::isEmpty() const
{
    return m_street.isEmpty() && m_postalCode.isEmpty() && m_locality.isEmpty() && m_region.isEmpty()
        && m_country.isEmpty();
}

QString Address::formatted(AddressFormatStyle style, const QString &personName, const QString &organizationName) const
{
    QStringList parts;
    const auto add = [&parts](const QString &s) {
        const auto t = s.trimmed();
        if (!t.isEmpty()) {
            parts.push_back(t);
        }
    };
    add(personName);
    add(organizationName);
    add(m_street);
    // Postal code and locality share one part. With only "12345" set the joined text is "12345 ",
    // and add() trims the leftover space; with neither set it is a lone space, which add() drops.
    add(QString(m_postalCode.trimmed() + u' ' + m_locality.trimmed()));
    add(m_region);
    add(m_country);

    const bool singleLine = style == AddressFormatStyle::SingleLine || style == AddressFormatStyle::GeoUriQuery;
    return parts.join(singleLine ? u", "_s : u"\n"_s);
}
} // namespace Addrela
