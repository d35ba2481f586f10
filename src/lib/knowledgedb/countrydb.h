#pragma once

#include "knowledgedb/alphaid.h"
#include "knowledgedb/knowledgedb.h"
#include "tavimo_export.h"

namespace Tavimo {
namespace KnowledgeDb {

/** A row of the country table; all fields 0 for an unknown country. */
struct Country
{
    CountryId id;
    DrivingSide drivingSide = DrivingSide::Unknown;
    uint8_t reserved = 0;
    PowerPlugTypes powerPlugTypes;
};

TAVIMO_EXPORT Country countryForId(CountryId id);
/** The country of a numeric UIC railway country code; 0 when unknown. */
TAVIMO_EXPORT CountryId countryIdForUicCode(uint16_t uicCountryCode);

/** The plugs among @p plugs that none of @p sockets accepts. */
TAVIMO_EXPORT PowerPlugTypes incompatiblePowerPlugs(PowerPlugTypes plugs, PowerPlugTypes sockets);
/** The sockets among @p sockets that fail one of @p plugs. */
TAVIMO_EXPORT PowerPlugTypes incompatiblePowerSockets(PowerPlugTypes plugs, PowerPlugTypes sockets);
} // namespace KnowledgeDb
} // namespace Tavimo
