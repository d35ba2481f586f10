/*
 * Builds the locale tables from ISO code lists, CSV files, message catalogues and time zone data
 * and writes them as three C++ sources. Countries are collected first in a map sorted by alpha-2
 * code, and a country's position in that map is the row number that zones, names and the alpha-3
 * index refer to. Zone ids then get rows of their own, which the zone lists of countries,
 * subdivisions and tiles need. Lists of varying length are flattened into one array, with a count
 * and a start index in the owning row. Broken input ends the run through check() or fail().
 */
#include "csvfile.h"
#include "generators.h"
#include "sourcewriter.h"
#include "tzdata.h"

#include <lingwalocale/tables_p.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <map>
#include <set>

// Languages whose country names the name lookup knows besides English: those
// of the countries whose documents the extractors see most.
static const char *const TranslatedLocales[] = {
    "bg",
    "ca",
    "cs",
    "cy",
    "da",
    "de",
    "el",
    "es",
    "et",
    "eu",
    "fi",
    "fr",
    "ga",
    "gl",
    "hr",
    "hu",
    "id",
    "is",
    "it",
    "ja",
    "ko",
    "lt",
    "lv",
    "mk",
    "ms",
    "nb",
    "nl",
    "nn",
    "pl",
    "pt",
    "pt_BR",
    "ro",
    "ru",
    "sk",
    "sl",
    "sq",
    "sr",
    "sv",
    "th",
    "tr",
    "uk",
    "vi",
    "zh_CN",
    "zh_TW",
};

// Ends the run unless the file holds an object with an array under the key, so callers can iterate
// the result without testing it.
static QJsonArray readJsonArray(const QString &path, const QString &key)
{
    QFile f(path);
    if (!f.open(QFile::ReadOnly)) {
        fail(u"cannot read "_s + path);
    }
    const auto doc = QJsonDocument::fromJson(f.readAll());
    check(doc.isObject() && doc.object().value(key).isArray(), u"unexpected layout of "_s + path);
    return doc.object().value(key).toArray();
}

// Assembles the value byte by byte, so neither the alignment of the position nor the byte order of
// the host matters. The bytes 01 00 00 00 give 1 as little-endian and 0x01000000 as big-endian.
static uint32_t readUInt32(const QByteArray &data, qsizetype pos, bool bigEndian)
{
    check(pos >= 0 && pos + 4 <= data.size(), u"truncated message catalogue"_s);
    const auto b = reinterpret_cast<const uchar *>(data.constData() + pos);
    return bigEndian ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3])
                     : (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
}

// A GNU message catalogue (.mo): original -> translation.
static QHash<QString, QString> readCatalogue(const QString &path)
{
    QHash<QString, QString> translations;
    QFile f(path);
    // A file that cannot be opened gives an empty result instead of ending the run here;
    // generateLocale() rejects an empty catalogue and can name the language.
    if (!f.open(QFile::ReadOnly)) {
        return translations;
    }
    const auto data = f.readAll();
    // The header fields used below end with the word at offset 16, hence at least 20 bytes.
    check(data.size() >= 20, u"truncated message catalogue "_s + path);
    // The magic number tells the byte order: if it does not match when read as little-endian, the
    // file is taken as big-endian, and the second read must then match or this is no catalogue.
    const bool bigEndian = readUInt32(data, 0, false) != 0x950412de;
    check(readUInt32(data, 0, bigEndian) == 0x950412de, u"not a message catalogue: "_s + path);
    const auto count = readUInt32(data, 8, bigEndian);
    const auto originals = readUInt32(data, 12, bigEndian);
    const auto translated = readUInt32(data, 16, bigEndian);
    // Each table is a run of 8-byte entries, the length followed by the offset of the string, so
    // entry 3 starts 24 bytes into its table. The text is cut at the first NUL because plural
    // forms follow the singular after one.
    const auto string = [&](uint32_t table, uint32_t i) {
        const auto length = readUInt32(data, qsizetype(table) + 8 * qsizetype(i), bigEndian);
        const auto offset = readUInt32(data, qsizetype(table) + 8 * qsizetype(i) + 4, bigEndian);
        check(qsizetype(offset) + length <= data.size(), u"bad string in "_s + path);
        const auto s = QByteArray(data.constData() + offset, length);
        return QString::fromUtf8(s.left(s.indexOf('\0') < 0 ? s.size() : s.indexOf('\0')));
    };
    for (uint32_t i = 0; i < count; ++i) {
        const auto original = string(originals, i);
        const auto translation = string(translated, i);
        // The entry with the empty original is the catalogue's own header, and an empty
        // translation means untranslated; neither may reach the map.
        if (!original.isEmpty() && !translation.isEmpty()) {
            translations.insert(original, translation);
        }
    }
    return translations;
}

namespace {
/** NUL-terminated strings with offsets, each stored once. */
struct StringPool
{
    uint16_t add(const QByteArray &s)
    {
        const auto it = offsets.constFind(s);
        if (it != offsets.constEnd()) {
            return *it;
        }
        // Tested before appending, because the start of a string has to fit 16 bits and not its
        // end: the last string may run past 0xFFFF. After a first string of 3 bytes, stored at 0,
        // the next one starts at 4.
        check(bytes.size() <= 0xFFFF, u"locale string pool exceeds 16 bits"_s);
        const auto offset = uint16_t(bytes.size());
        bytes += s + '\0';
        offsets.insert(s, offset);
        return offset;
    }
    QByteArray bytes;
    QHash<QByteArray, uint16_t> offsets;
};

// One row of the country table in the making; its zones are filled in later than the codes and the
// name, in the order of tz.zoneCountries.
struct CountryEntry
{
    QString alpha3;
    QString name;
    QList<QByteArray> zones;
};
} // namespace

void generateLocale(const GeneratorPaths &paths, const TzData &tz)
{
    // countries, by alpha-2
    QMap<QString, CountryEntry> countries;
    QMap<QString, QSet<QString>> namesOf; // alpha-2 -> English names
    QMap<QString, QSet<QString>> translatedNamesOf; // the short ones, worth translating
    for (const auto &v : readJsonArray(paths.isoCodes + "/iso_3166-1.json"_L1, u"3166-1"_s)) {
        const auto o = v.toObject();
        const auto alpha2 = o.value("alpha_2"_L1).toString();
        // Countries are inserted in this loop alone. A later insertion would shift the rows that
        // rowOf() has already handed out.
        countries.insert(alpha2, { o.value("alpha_3"_L1).toString(), o.value("name"_L1).toString(), {} });
        for (const auto key : { "name"_L1, "common_name"_L1, "official_name"_L1 }) {
            if (o.contains(key)) {
                namesOf[alpha2].insert(o.value(key).toString());
                if (key != "official_name"_L1) {
                    translatedNamesOf[alpha2].insert(o.value(key).toString());
                }
            }
        }
    }
    const CsvFile restCountries(paths.data + "/restcountries/countries.csv"_L1);
    for (qsizetype i = 0; i < restCountries.size(); ++i) {
        const auto alpha2 = restCountries.value(i, u"cca2"_s);
        // Codes that the ISO list lacks have no row to point at, so their names are left out.
        if (countries.contains(alpha2)) {
            namesOf[alpha2].insert(restCountries.value(i, u"name_common"_s));
            namesOf[alpha2].insert(restCountries.value(i, u"name_official"_s));
        }
    }
    // The row is the position in alpha-2 order, found by walking the map, and -1 stands for an
    // unknown code. With AD, AE and AF as the first keys, AF is row 2.
    const auto rowOf = [&countries](const QString &alpha2) {
        const auto it = countries.constFind(alpha2);
        return it == countries.constEnd() ? -1 : int(std::distance(countries.constBegin(), it));
    };

    // a country's zones in zone1970.tab order
    for (const auto &[zone, users] : tz.zoneCountries) {
        for (const auto &c : users) {
            // Without this test operator[] would insert an empty entry for an unknown code, which
            // shifts rows and fails the code length check below.
            if (countries.contains(c)) {
                countries[c].zones.push_back(zone);
            }
        }
    }

    // all zone ids, sorted, each with its country from zone.tab
    std::set<QByteArray> zoneIds(tz.tileIds.begin(), tz.tileIds.end());
    // The set has to take in the ids of all three sources. The lookups in zoneRowOf further down
    // use value(), which would turn a missing id into row 0 without any error.
    for (auto it = tz.zoneCountry.begin(); it != tz.zoneCountry.end(); ++it) {
        zoneIds.insert(it.key());
    }
    for (const auto &z : tz.zoneCountries) {
        zoneIds.insert(z.first);
    }
    StringPool strings;
    QStringList zoneRows;
    QHash<QByteArray, uint16_t> zoneRowOf;
    for (const auto &id : zoneIds) {
        // Ids starting with Etc/ pass even if the platform does not list them; any other unknown
        // id ends the run.
        check(QTimeZone::isTimeZoneIdAvailable(id) || id.startsWith("Etc/"),
            u"zone unknown to the platform: "_s + QString::fromLatin1(id));
        // A zone that zone.tab does not list, or whose country is not in the map, is written with
        // NoCountry in place of a row.
        const auto country = rowOf(tz.zoneCountry.value(id));
        // Has to be read before the push below, while the number of rows still equals the index of
        // the row about to be added.
        zoneRowOf.insert(id, uint16_t(zoneRows.size()));
        zoneRows.push_back(
            u"{%1, %2}"_s.arg(strings.add(id)).arg(country < 0 ? LingwaLocale::Internal::NoCountry : country));
    }

    QStringList countryRows, countryZones;
    for (auto it = countries.begin(); it != countries.end(); ++it) {
        check(it.key().size() == 2 && it->alpha3.size() == 3, u"bad country codes "_s + it.key());
        check(it->zones.size() <= 0xFF && countryZones.size() <= 0xFFFF, u"country zone list exceeds its width"_s);
        // The row stores the zone count and the start in countryZones, so it is built before its
        // zones are appended. If the first three countries have 1, 1 and 2 zones, their starts are
        // 0, 1 and 2, and the fourth starts at 4.
        countryRows.push_back(u"{\"%1\", \"%2\", %3, %4, %5}"_s.arg(it.key(), it->alpha3)
                                  .arg(it->zones.size())
                                  .arg(strings.add(it->name.toUtf8()))
                                  .arg(countryZones.size()));
        for (const auto &z : it->zones) {
            countryZones.push_back(QString::number(zoneRowOf.value(z)));
        }
    }
    // Sorting by alpha-3 while keeping the alpha-2 row gives an index into the country table.
    // AD/AND, AE/ARE and AF/AFG in rows 0, 1 and 2 come out as AFG, AND, ARE, that is 2, 0, 1.
    std::map<QString, int> byAlpha3;
    for (auto it = countries.begin(); it != countries.end(); ++it) {
        byAlpha3.emplace(it->alpha3, rowOf(it.key()));
    }
    QStringList alpha3Index;
    for (const auto &[alpha3, row] : byAlpha3) {
        alpha3Index.push_back(QString::number(row));
    }
    // emplace() ignores a code that is already there, so a duplicate shows up as an index shorter
    // than the table.
    check(alpha3Index.size() == countryRows.size(), u"alpha-3 codes not unique"_s);

    // names: English, then the translations; a name two countries share is dropped
    std::map<QByteArray, int> nameRows;
    // Remembers dropped keys, so that a third use of the same name cannot bring it back for one of
    // the countries.
    std::set<QByteArray> ambiguous;
    // A key survives when all its uses point at one row, whatever the order of the calls. That
    // matters because the names come out of QSet, whose iteration order can differ between runs
    // while the output must not.
    const auto addName = [&](const QString &name, int row) {
        const auto key = LingwaLocale::Internal::normalizeName(name).toUtf8();
        if (key.isEmpty() || ambiguous.count(key)) {
            return;
        }
        const auto [it, inserted] = nameRows.emplace(key, row);
        if (!inserted && it->second != row) {
            nameRows.erase(it);
            ambiguous.insert(key);
        }
    };
    for (auto it = namesOf.begin(); it != namesOf.end(); ++it) {
        for (const auto &n : std::as_const(*it)) {
            addName(n, rowOf(it.key()));
        }
    }
    for (const auto locale : TranslatedLocales) {
        const auto catalogue
            = readCatalogue(paths.locale + u'/' + QLatin1StringView(locale) + "/LC_MESSAGES/iso_3166-1.mo"_L1);
        // Catches a missing catalogue as well as one without usable entries.
        check(!catalogue.isEmpty(), u"no country names for "_s + QLatin1StringView(locale));
        for (auto it = translatedNamesOf.begin(); it != translatedNamesOf.end(); ++it) {
            for (const auto &n : std::as_const(*it)) {
                // The catalogue is keyed by the exact English text, so the lookup needs the name
                // as the ISO file spells it and not its normalised key.
                const auto t = catalogue.value(n);
                if (!t.isEmpty()) {
                    addName(t, rowOf(it.key()));
                }
            }
        }
    }
    // Keys are joined without terminators, so each record carries offset and length. Keys of 4 and
    // 5 bytes at the front give {0, 4, row} and {4, 5, row}.
    QByteArray namePool;
    QStringList nameIndex;
    for (const auto &[key, row] : nameRows) {
        check(key.size() <= 0xFFFF, u"country name too long"_s);
        nameIndex.push_back(u"{%1, %2, %3}"_s.arg(namePool.size()).arg(key.size()).arg(row));
        namePool += key;
    }

    // subdivisions, with the zones of the airports in them (only zones of their own country)
    QMap<QString, QMap<QByteArray, int>> subdivisionZones;
    const CsvFile airports(paths.airportsCsv());
    for (qsizetype i = 0; i < airports.size(); ++i) {
        const auto region = airports.value(i, u"iso_region"_s);
        const auto zone = tz.zoneAt(
            airports.value(i, u"latitude_deg"_s).toDouble(), airports.value(i, u"longitude_deg"_s).toDouble());
        // Near a border the tiles may give the neighbour's zone. Comparing the zone's country with
        // the prefix of the region, such as US in US-TX, keeps that zone out.
        if (!zone.isEmpty() && tz.zoneCountry.value(zone) == region.left(2)) {
            ++subdivisionZones[region][zone];
        }
    }
    std::map<QByteArray, QList<QByteArray>> subdivisions;
    for (const auto &v : readJsonArray(paths.isoCodes + "/iso_3166-2.json"_L1, u"3166-2"_s)) {
        const auto code = v.toObject().value("code"_L1).toString();
        check(code.size() >= 4 && code.size() <= 6 && code[2] == u'-', u"bad subdivision code "_s + code);
        QList<std::pair<int, QByteArray>> ranked;
        // A subdivision without a counted airport gets an empty map here and still ends up as a
        // row, with a zone count of 0.
        const auto zones = subdivisionZones.value(code);
        for (auto it = zones.begin(); it != zones.end(); ++it) {
            // The count is negated so that an ascending sort puts the largest first: 12 and 3
            // airports become -12 and -3. Equal counts fall back to the id, which keeps the order
            // fixed.
            ranked.push_back({ -it.value(), it.key() });
        }
        std::sort(ranked.begin(), ranked.end()); // most airports first, then by id
        QList<QByteArray> ids;
        for (const auto &r : ranked) {
            ids.push_back(r.second);
        }
        subdivisions.emplace(code.toLatin1(), ids);
    }
    QStringList subdivisionRows, subdivisionZoneList;
    for (const auto &[code, zones] : subdivisions) {
        check(
            zones.size() <= 0xFF && subdivisionZoneList.size() <= 0xFFFF, u"subdivision zone list exceeds its width"_s);
        // Count and start work as in the country rows, with subdivisionZoneList as the flat array;
        // the start is again taken before the zones are appended.
        subdivisionRows.push_back(
            u"{\"%1\", %2, %3}"_s.arg(QString::fromLatin1(code)).arg(zones.size()).arg(subdivisionZoneList.size()));
        for (const auto &z : zones) {
            subdivisionZoneList.push_back(QString::number(zoneRowOf.value(z)));
        }
    }

    QStringList tileZones;
    // Keeps the order of tileIds and its length, since a tile lookup yields an index into that
    // list; this array translates it into a zone row.
    for (const auto &id : tz.tileIds) {
        tileZones.push_back(QString::number(zoneRowOf.value(id)));
    }
    std::printf("locale: %lld countries, %lld names (%lld bytes), %lld zones, %lld subdivisions\n",
        qlonglong(countryRows.size()), qlonglong(nameIndex.size()), qlonglong(namePool.size()),
        qlonglong(zoneRows.size()), qlonglong(subdivisionRows.size()));

    // The tables of the three files refer to each other by row number, so they belong to one run
    // and must not be mixed with those of another.
    SourceWriter out(u"lingwalocale/tables_p.h"_s, u"LingwaLocale::Internal"_s);
    out.array(u"CountryRow"_s, u"countryTable"_s, countryRows);
    out.array(u"uint16_t"_s, u"alpha3Index"_s, alpha3Index);
    out.array(u"ZoneRow"_s, u"zoneTable"_s, zoneRows);
    out.array(u"uint16_t"_s, u"countryZoneList"_s, countryZones);
    out.array(u"SubdivisionRow"_s, u"subdivisionTable"_s, subdivisionRows);
    out.array(u"uint16_t"_s, u"subdivisionZoneList"_s, subdivisionZoneList);
    out.pool(u"stringPool"_s, strings.bytes);
    out.write(paths.output + "/platform/lingwalocale/generated/countries.cpp"_L1);

    SourceWriter names(u"lingwalocale/tables_p.h"_s, u"LingwaLocale::Internal"_s);
    names.array(u"CountryNameRecord"_s, u"countryNameIndex"_s, nameIndex);
    names.pool(u"namePool"_s, namePool);
    names.write(paths.output + "/platform/lingwalocale/generated/countrynames.cpp"_L1);

    SourceWriter tiles(u"lingwalocale/tables_p.h"_s, u"LingwaLocale::Internal"_s);
    tiles.pool(u"tzTiles"_s, tz.tiles);
    tiles.array(u"uint16_t"_s, u"tzTileZones"_s, tileZones);
    tiles.write(paths.output + "/platform/lingwalocale/generated/zonetiles.cpp"_L1);
}
