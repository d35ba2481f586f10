/*
 * Maps coordinates to IANA zone ids and zone ids to countries through static tables. The tile
 * lookup gives an index into a list of zone rows, and a row holds an offset into a shared string
 * pool and a country row.
 */
#include "lingwalocale/terranozone.h"
#include "lingwalocale/tables_p.h"
#include "lingwalocale/tzlookup_p.h"

#include <algorithm>
#include <cstring>

namespace LingwaLocale {

const char *TerranoZone::fromLocation(float latitude, float longitude)
{
    const auto i = Internal::tzTileLookup(
        Internal::tzTiles, Internal::tzTilesSize, int(Internal::tzTileZonesSize), latitude, longitude);
    if (i < 0) {
        return nullptr;
    }
    const auto zone = Internal::tzTileZones[i];
    if (zone >= Internal::zoneTableSize || Internal::zoneTable[zone].id >= Internal::stringPoolSize) {
        return nullptr;
    }
    return Internal::stringPool + Internal::zoneTable[zone].id;
}

Terrano TerranoZone::country(const char *ianaId)
{
    if (!ianaId || !*ianaId) {
        return {};
    }
    const auto end = Internal::zoneTable + Internal::zoneTableSize;
    // Needs the zone table sorted by id in strcmp order.
    const auto it = std::lower_bound(Internal::zoneTable, end, ianaId,
        [](const Internal::ZoneRow &r, const char *id) { return std::strcmp(Internal::stringPool + r.id, id) < 0; });
    // A country index beyond the table yields an invalid Terrano, as an unknown id does.
    if (it == end || std::strcmp(Internal::stringPool + it->id, ianaId) != 0
        || it->country >= Internal::countryTableSize) {
        return {};
    }
    return Terrano(it->country);
}
} // namespace LingwaLocale
