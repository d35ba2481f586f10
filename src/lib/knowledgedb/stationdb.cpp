/*
 * Resolves station codes of many railway systems to a position and country. Each lookup takes two
 * steps: a binary search in the index of that code system yields a row number, and stationAt()
 * turns the row into a Station. The indexes share one station table, so a station reachable by
 * several codes is stored once. A miss at either step gives a default Station.
 */
#include "knowledgedb/stationdb.h"
#include "knowledgedb/tables_p.h"

#include <QByteArrayView>

#include <cstring>

namespace Tavimo::KnowledgeDb {

// The range check keeps a row number beyond the table from reading past its end.
static Station stationAt(uint32_t row)
{
    if (row >= Internal::stationTableSize) {
        return {};
    }
    const auto &s = Internal::stationTable[row];
    return Station { Coordinate(s.longitude, s.latitude), CountryId(s.country), 0 };
}

static Station lookup24(const Internal::StationIndex24 *index, std::size_t size, uint32_t key)
{
    // 0 is the value of an invalid code, so it must not reach the search.
    if (key == 0) {
        return {};
    }
    const auto r = Internal::findRecord(
        index, index + size, key, [](const Internal::StationIndex24 &r) { return r.key.value(); });
    return r ? stationAt(r->row.value()) : Station();
}

static Station lookup16(const Internal::StationIndex16 *index, std::size_t size, uint32_t key)
{
    if (key == 0) {
        return {};
    }
    // The key is widened so that both sides of the comparison are uint32_t.
    const auto r = Internal::findRecord(
        index, index + size, key, [](const Internal::StationIndex16 &r) { return uint32_t(r.key); });
    return r ? stationAt(r->row) : Station();
}

Station stationForIbnr(IBNR ibnr)
{
    return lookup24(Internal::ibnrIndex, Internal::ibnrIndexSize, ibnr.value());
}

Station stationForUic(UICStation uic)
{
    return lookup24(Internal::uicIndex, Internal::uicIndexSize, uic.value());
}

Station stationForSncfStationId(SncfStationId sncfId)
{
    return lookup24(Internal::sncfIndex, Internal::sncfIndexSize, sncfId.value());
}

Station stationForBenerailId(BenerailStationId benerailId)
{
    return lookup24(Internal::benerailIndex, Internal::benerailIndexSize, benerailId.value());
}

Station stationForVRStationCode(VRStationCode vrStation)
{
    return lookup24(Internal::vrIndex, Internal::vrIndexSize, vrStation.value());
}

Station stationForViaRailStationCode(ViaRailStationCode viaCode)
{
    // Four letters take 20 bits, so this alphabetic code needs the 24-bit index, unlike the
    // three-letter ones below.
    return lookup24(Internal::viaRailIndex, Internal::viaRailIndexSize, viaCode.value());
}

Station stationForHungarianStationCode(HungarianStationCode code)
{
    return lookup24(Internal::hungarianIndex, Internal::hungarianIndexSize, code.value());
}

Station stationForIataCode(IataCode iataCode)
{
    return lookup16(Internal::iataStationIndex, Internal::iataStationIndexSize, iataCode.value());
}

Station stationForAmtrakStationCode(AmtrakStationCode code)
{
    return lookup16(Internal::amtrakIndex, Internal::amtrakIndexSize, code.value());
}

Station stationForUkRailwayStationCode(UkRailwayStationCode code)
{
    return lookup16(Internal::ukIndex, Internal::ukIndexSize, code.value());
}

// Reads the NUL-terminated code at an offset into the pool. The search for the terminator is
// bounded by the bytes left; without one the view is empty.
static QByteArrayView indianCode(uint16_t offset)
{
    if (offset >= Internal::indianRailwaysCodePoolSize) {
        return {};
    }
    const auto begin = Internal::indianRailwaysCodePool + offset;
    const auto end = static_cast<const char *>(std::memchr(begin, 0, Internal::indianRailwaysCodePoolSize - offset));
    return QByteArrayView(begin, end ? end - begin : 0);
}

Station stationForIndianRailwaysStationCode(const QString &code)
{
    // The bytes need a named owner, because the view used as search key only points at them.
    const auto utf8 = code.toUtf8();
    if (utf8.isEmpty()) {
        return {};
    }
    const auto key = QByteArrayView(utf8);
    // The key field holds a pool offset here, so the index must be sorted by the bytes of the
    // codes it points at, not by the field itself.
    const auto r = Internal::findRecord(Internal::indianRailwaysIndex,
        Internal::indianRailwaysIndex + Internal::indianRailwaysIndexSize, key,
        [](const Internal::StationIndex16 &r) { return indianCode(r.key); });
    return r ? stationAt(r->row) : Station();
}
} // namespace Tavimo::KnowledgeDb
