/*
 * Answers country questions from the compiled-in tables. Country rows and UIC codes are found by
 * binary search and handed out as values, with a default-constructed result for a miss. The two
 * plug functions instead walk the whole compatibility table and collect bits from the rows whose
 * plug is among those asked about.
 */
#include "knowledgedb/countrydb.h"
#include "knowledgedb/tables_p.h"

namespace Tavimo::KnowledgeDb {

Country countryForId(CountryId id)
{
    if (!id.isValid()) {
        return {};
    }
    const auto row = Internal::findRecord(Internal::countryTable, Internal::countryTable + Internal::countryTableSize,
        id.value(), [](const Internal::CountryRow &r) { return uint32_t(r.id); });
    if (!row) {
        return {};
    }
    return Country { CountryId(row->id), DrivingSide(row->drivingSide), 0,
        PowerPlugTypes::fromInt(row->powerPlugTypes) };
}

CountryId countryIdForUicCode(uint16_t uicCountryCode)
{
    const auto row
        = Internal::findRecord(Internal::uicCountryTable, Internal::uicCountryTable + Internal::uicCountryTableSize,
            uicCountryCode, [](const Internal::UicCountryRow &r) { return r.uicCode; });
    return row ? CountryId(row->country) : CountryId();
}

PowerPlugTypes incompatiblePowerPlugs(PowerPlugTypes plugs, PowerPlugTypes sockets)
{
    PowerPlugTypes failing;
    for (std::size_t i = 0; i < Internal::plugCompatibilityTableSize; ++i) {
        const auto &row = Internal::plugCompatibilityTable[i];
        // One accepted socket is enough: for a row {4, 48} and sockets 16, 16 & 48 is non-zero, so
        // plug 4 does not fail. A plug without a row is not reported.
        if ((plugs.toInt() & row.plug) && !(sockets.toInt() & row.sockets)) {
            failing |= PowerPlugType(row.plug);
        }
    }
    return failing;
}

PowerPlugTypes incompatiblePowerSockets(PowerPlugTypes plugs, PowerPlugTypes sockets)
{
    uint32_t failing = 0;
    for (std::size_t i = 0; i < Internal::plugCompatibilityTableSize; ++i) {
        const auto &row = Internal::plugCompatibilityTable[i];
        if ((plugs.toInt() & row.plug) && (sockets.toInt() & row.sockets) != row.sockets) {
            failing |= sockets.toInt() & ~row.sockets;
        }
    }
    // Socket types that are also among the plugs are taken out of the result.
    return PowerPlugTypes::fromInt(failing & ~plugs.toInt());
}
} // namespace Tavimo::KnowledgeDb
