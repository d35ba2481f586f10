#pragma once

// Layouts of the generated locale tables.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace LingwaLocale::Internal {

struct CountryRow
{
    char alpha2[3];
    char alpha3[4];
    uint8_t zoneCount;
    uint16_t name; // offset into stringPool
    uint16_t zoneFirst; // run in countryZoneList
};

/** A country name in normalised form (see normalizeName). */
struct CountryNameRecord
{
    uint32_t offset; // into namePool
    uint16_t length;
    uint16_t country; // row in countryTable
};

struct ZoneRow
{
    uint16_t id; // offset into stringPool, NUL-terminated
    uint16_t country; // row in countryTable, NoCountry when none
};
constexpr uint16_t NoCountry = 0xFFFF;

struct SubdivisionRow
{
    char code[7];
    uint8_t zoneCount;
    uint16_t zoneFirst; // run in subdivisionZoneList
};

extern const char stringPool[];
extern const std::size_t stringPoolSize;
extern const CountryRow countryTable[]; // by alpha2
extern const std::size_t countryTableSize;
extern const uint16_t alpha3Index[]; // country rows by alpha3
extern const CountryNameRecord countryNameIndex[];
extern const std::size_t countryNameIndexSize;
extern const char namePool[];
extern const std::size_t namePoolSize;
extern const ZoneRow zoneTable[]; // by id
extern const std::size_t zoneTableSize;
extern const uint16_t countryZoneList[]; // zone rows
extern const std::size_t countryZoneListSize;
extern const SubdivisionRow subdivisionTable[]; // by code
extern const std::size_t subdivisionTableSize;
extern const uint16_t subdivisionZoneList[]; // zone rows
extern const std::size_t subdivisionZoneListSize;
extern const char tzTiles[];
extern const std::size_t tzTilesSize;
extern const uint16_t tzTileZones[]; // zone row of each id of the tile data
extern const std::size_t tzTileZonesSize;

/** Case-folded, without diacritics and punctuation, single-spaced: the form names are indexed in. */
QString normalizeName(QStringView name);
/** The ids of a run of zone rows. */
QList<QByteArray> zoneIds(const uint16_t *list, std::size_t listSize, std::size_t first, std::size_t count);
} // namespace LingwaLocale::Internal
