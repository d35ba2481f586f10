/*
 * Looks up a country's address layout in the compiled-in table and builds an AddressFormat from
 * it. The table rows hold offsets into a shared string pool; the "ZZ" row supplies the layout when
 * a country is unknown or has none of its own.
 */
#include "addrela/addressformatrepository.h"
#include "addrela/addressformattables_p.h"

#include <algorithm>
#include <cstring>

namespace Addrela {

// The binary search needs the table in ascending strcmp() order of country. It finds the first row
// not below the key, so equality is checked before the row is returned.
static const Internal::AddressFormatRow *rowForCountry(const char *key)
{
    const auto end = Internal::addressFormatTable + Internal::addressFormatTableSize;
    const auto it = std::lower_bound(Internal::addressFormatTable, end, key,
        [](const Internal::AddressFormatRow &r, const char *k) { return std::strcmp(r.country, k) < 0; });
    return (it != end && std::strcmp(it->country, key) == 0) ? it : nullptr;
}

// An absent or out-of-range offset gives an empty string, which formatForCountry() relies on for
// its fallback.
static QString poolString(uint16_t offset)
{
    if (offset == Internal::NoEntry || offset >= Internal::addressFormatPoolSize) {
        return {};
    }
    return QString::fromUtf8(Internal::addressFormatPool + offset);
}

AddressFormat AddressFormatRepository::formatForCountry(const QString &countryCode,
    AddressFormatScriptPreference scriptPreference, AddressFormatPreference formatPreference)
{
    Q_UNUSED(formatPreference) // the data has no separate business layouts
    const Internal::AddressFormatRow *row = nullptr;
    // Only two ASCII letters are accepted, as the casts to char below would cut off anything
    // wider. Case does not matter: "de" is looked up as "DE".
    if (countryCode.size() == 2 && countryCode[0].isLetter() && countryCode[1].isLetter()
        && countryCode[0].unicode() < 128 && countryCode[1].unicode() < 128) {
        const char key[3] = { char(countryCode[0].toUpper().unicode()), char(countryCode[1].toUpper().unicode()), 0 };
        row = rowForCountry(key);
    }
    const auto defaults = rowForCountry("ZZ");
    if (!row) {
        return defaults ? AddressFormat(poolString(defaults->format), QString()) : AddressFormat();
    }
    auto format
        = poolString(scriptPreference == AddressFormatScriptPreference::Latin && row->latinFormat != Internal::NoEntry
                ? row->latinFormat
                : row->format);
    if (format.isEmpty() && defaults) {
        format = poolString(defaults->format);
    }
    return AddressFormat(format, poolString(row->postalCodePattern));
}
} // namespace Addrela
