#pragma once

#include "platformexport.h"

#include "addrela/addressformat.h"

namespace Addrela {

enum class AddressFormatScriptPreference
{
    Local = 0,
    Latin = 1,
};

enum class AddressFormatPreference
{
    Generic = 0,
    Business = 1,
};

/** Address formats of the countries, compiled in. */
class TAVIMO_PLATFORM_EXPORT AddressFormatRepository
{
public:
    /** The format of a country (ISO 3166-1 alpha-2); the default layout without
     *  postal-code pattern for an unknown country. */
    static AddressFormat formatForCountry(const QString &countryCode, AddressFormatScriptPreference scriptPreference,
        AddressFormatPreference formatPreference);
};
} // namespace Addrela
