/*
 * Defines the storage format of the lookup tables and the one search they share. Data rows are
 * kept apart from the indexes, which refer to them by row number, so a table and its indexes have
 * to be generated together. Codes are stored as plain integers and wrapped in their typed classes
 * only when a result is built. Tables passed to findRecord() must be sorted by the projected key.
 */
#pragma once

// Row and index layouts of the generated tables. The generator writes
// aggregates of these PODs; nothing here has a non-trivial destructor, so the
// tables are constant-initialised and cost nothing at start-up.

#include "knowledgedb/unalignednumber.h"
#include "tavimo_export.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Tavimo::KnowledgeDb::Internal {

// Holds the packed values of an IataCode and a CountryId as raw integers.
struct AirportRow
{
    uint16_t iataCode;
    uint16_t country;
    float longitude;
    float latitude;
};
// 2 + 2 + 4 + 4 bytes, so there is no padding; a changed field that alters the size stops the
// build.
static_assert(sizeof(AirportRow) == 12);

/** A word that names exactly one airport. */
struct UniqueNameRecord
{
    // The 24-bit offset is split to keep the alignment at two bytes. A uint32_t member would grow
    // the record from 6 to 8 bytes.
    uint16_t offsetHigh;
    uint8_t offsetLow;
    uint8_t length;
    uint16_t row;
    // For example, high 0x0123 and low 0x45 give 0x012345 = 74565.
    constexpr uint32_t offset() const { return (uint32_t(offsetHigh) << 8) | offsetLow; }
};
static_assert(sizeof(UniqueNameRecord) == 6);

/** A word shared by several airports, with its run in the airport-row list. */
struct SharedNameRecord
{
    // Unlike the split offset above, this one cannot address anything past byte 65535 of its pool.
    uint16_t offset;
    uint16_t length;
    uint16_t first;
    uint16_t count;
};
static_assert(sizeof(SharedNameRecord) == 8);

// Looked up by id, so the table must ascend by it. The other fields are the numeric values of
// DrivingSide and PowerPlugTypes.
struct CountryRow
{
    uint16_t id;
    uint8_t drivingSide;
    uint8_t reserved;
    uint32_t powerPlugTypes;
};
static_assert(sizeof(CountryRow) == 8);

// The table must ascend by uicCode, the search key.
struct UicCountryRow
{
    uint16_t uicCode;
    uint16_t country;
};

// One plug bit and the mask of sockets that accept it. The table is scanned from start to end, so
// its order does not matter.
struct PlugCompatibilityRow
{
    uint32_t plug;
    uint32_t sockets;
};

// Carries no code of its own: a station is identified by its position, so reordering the table
// invalidates the row numbers in every station index.
struct StationRow
{
    float longitude;
    float latitude;
    uint16_t country;
    uint16_t reserved;
};
static_assert(sizeof(StationRow) == 12);

/** Index record of a 24-bit key. */
struct StationIndex24
{
    // Byte-wise storage avoids alignment padding; a uint32_t key with a uint16_t row would take 8
    // bytes instead of 5.
    UnalignedNumber<3> key;
    UnalignedNumber<2> row;
};
static_assert(sizeof(StationIndex24) == 5);

/** Index record of a 16-bit key (or of a 16-bit offset into a string pool). */
struct StationIndex16
{
    uint16_t key;
    uint16_t row;
};
static_assert(sizeof(StationIndex16) == 4);

/** Lower-bound search for @p key over a sorted table, then an equality test. */
template<typename Record, typename Key, typename Projection>
const Record *findRecord(const Record *begin, const Record *end, const Key &key, Projection proj)
{
    // Finds the first record whose key is not less than the wanted one. In an unsorted table this
    // can miss existing keys; with duplicates the first is returned.
    const auto it = std::lower_bound(begin, end, key, [&proj](const Record &r, const Key &k) { return proj(r) < k; });
    // The end test comes first because end must not be dereferenced. The found key is not below
    // the wanted one, so if the reverse holds too they are equal. With keys 10, 20, 30, searching
    // 25 stops at 30 and yields nullptr.
    return (it != end && !(key < proj(*it))) ? it : nullptr;
}

// Constants at namespace scope have internal linkage unless declared extern. The array bounds are
// unknown here, so every table comes with its element count.
extern TAVIMO_TEST_EXPORT const AirportRow airportTable[];
extern TAVIMO_TEST_EXPORT const std::size_t airportTableSize;
extern TAVIMO_TEST_EXPORT const UniqueNameRecord uniqueNameIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t uniqueNameIndexSize;
extern TAVIMO_TEST_EXPORT const char uniqueNamePool[];
extern TAVIMO_TEST_EXPORT const std::size_t uniqueNamePoolSize;
extern TAVIMO_TEST_EXPORT const SharedNameRecord sharedNameIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t sharedNameIndexSize;
extern TAVIMO_TEST_EXPORT const char sharedNamePool[];
extern TAVIMO_TEST_EXPORT const std::size_t sharedNamePoolSize;
// Airport row numbers; a SharedNameRecord selects a run of them by first and count.
extern TAVIMO_TEST_EXPORT const uint16_t airportRowList[];
extern TAVIMO_TEST_EXPORT const std::size_t airportRowListSize;

extern TAVIMO_TEST_EXPORT const CountryRow countryTable[];
extern TAVIMO_TEST_EXPORT const std::size_t countryTableSize;
extern TAVIMO_TEST_EXPORT const UicCountryRow uicCountryTable[];
extern TAVIMO_TEST_EXPORT const std::size_t uicCountryTableSize;
extern TAVIMO_TEST_EXPORT const PlugCompatibilityRow plugCompatibilityTable[];
extern TAVIMO_TEST_EXPORT const std::size_t plugCompatibilityTableSize;

extern TAVIMO_TEST_EXPORT const StationRow stationTable[];
extern TAVIMO_TEST_EXPORT const std::size_t stationTableSize;
// The station indexes ascend by the numeric value of the key, and their row numbers count from 0
// in stationTable.
extern TAVIMO_TEST_EXPORT const StationIndex24 ibnrIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t ibnrIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 uicIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t uicIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 sncfIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t sncfIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 benerailIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t benerailIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 vrIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t vrIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 viaRailIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t viaRailIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex24 hungarianIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t hungarianIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex16 iataStationIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t iataStationIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex16 amtrakIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t amtrakIndexSize;
extern TAVIMO_TEST_EXPORT const StationIndex16 ukIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t ukIndexSize;
// Ordered by the code text in the pool below, since the keys are only offsets into it.
extern TAVIMO_TEST_EXPORT const StationIndex16 indianRailwaysIndex[];
extern TAVIMO_TEST_EXPORT const std::size_t indianRailwaysIndexSize;
extern TAVIMO_TEST_EXPORT const char indianRailwaysCodePool[];
extern TAVIMO_TEST_EXPORT const std::size_t indianRailwaysCodePoolSize;
} // namespace Tavimo::KnowledgeDb::Internal
