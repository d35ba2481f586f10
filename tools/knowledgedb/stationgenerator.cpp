/*
 * Merges station lists from several sources into one table and writes it with a sorted index for
 * each kind of identifier. Each add function reads one CSV file, or two for North America, into a
 * shared StationSet: it looks for a known row by code or by position, completes or adds it, and
 * then points its codes at that row. The first source to claim a code keeps it, so the order of
 * the calls in generateStations() decides conflicts. Rows are positions in the station list and
 * have to fit 16 bits.
 */
#include "csvfile.h"
#include "generators.h"
#include "sourcewriter.h"

#include <knowledgedb/alphaid.h>
#include <knowledgedb/stationidentifier.h>

#include <QMap>

#include <cmath>
#include <map>

using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

namespace {
// A position of NAN means unknown. Other code tests the latitude alone, so both coordinates have
// to be set or left unset together.
struct StationEntry
{
    float lat = NAN;
    float lon = NAN;
    CountryId country;
};

// The values are subscripts of StationSet::keys, and IndexKindCount gives that array its size, so
// a new kind goes before it.
enum IndexKind
{
    Ibnr,
    Uic,
    Sncf,
    Benerail,
    Vr,
    ViaRail,
    Hungarian,
    Iata,
    Amtrak,
    Uk,
    IndexKindCount,
};

/** All stations, each physical station once, and every identifier pointing at its row. */
class StationSet
{
public:
    // Appends without looking for duplicates and returns the new row; a caller that wants to merge
    // has to try find() or nearest() first.
    int add(float lat, float lon, CountryId country)
    {
        if (lat == 0.0f && lon == 0.0f) {
            lat = lon = NAN; // a placeholder, not Null Island
        }
        stations.push_back({ lat, lon, country });
        return int(stations.size() - 1);
    }
    // Gives -1 for an unknown key, which callers test as a negative row before they add a station.
    int find(IndexKind kind, uint32_t key) const
    {
        const auto it = keys[kind].find(key);
        return it == keys[kind].end() ? -1 : it->second;
    }
    /** Points @p key at @p row unless the key is invalid or already taken. */
    void index(IndexKind kind, uint32_t key, int row)
    {
        // emplace() leaves an existing entry alone, so an earlier source wins over a later one.
        // Key 0 marks an absent code; if it were stored, indexRecords() would end the run.
        if (key != 0) {
            keys[kind].emplace(key, row);
        }
    }
    /** Gives @p row the position it lacks. */
    void complete(int row, float lat, float lon, CountryId country)
    {
        auto &s = stations[row];
        // A known position is never replaced, even if the new source differs. The pair 0, 0 is
        // refused as in add(), so the row stays open for a later source.
        if (std::isnan(s.lat) && !std::isnan(lat) && !(lat == 0.0f && lon == 0.0f)) {
            s.lat = lat;
            s.lon = lon;
        }
        if (!s.country.isValid()) {
            s.country = country;
        }
    }
    /** The station of @p country nearest to the point within @p maxMeters, or -1. */
    int nearest(float lat, float lon, CountryId country, double maxMeters) const
    {
        // Scans all rows, with the limit as the first distance to beat. A station at exactly that
        // distance is therefore not taken, and of two equally near ones the lower row wins.
        int best = -1;
        double bestDistance = maxMeters;
        for (int i = 0; i < int(stations.size()); ++i) {
            const auto &s = stations[i];
            // Rows without a position cannot be measured, and a station across the border is not a
            // match, however close it is.
            if (std::isnan(s.lat) || s.country != country) {
                continue;
            }
            const auto d = distance(lat, lon, s.lat, s.lon);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }

    // Append-only: the maps below hold positions in this list, so removing or sorting entries
    // would make them point at the wrong stations.
    std::vector<StationEntry> stations;
    // Ordered maps, because indexRecords() writes the records in iteration order and insists on
    // ascending keys.
    std::map<uint32_t, int> keys[IndexKindCount];
    // These codes are kept as text instead of a number and therefore have a map of their own, from
    // which a separate string pool is built.
    std::map<QByteArray, int> indianCodes;

private:
    // Treats the surface as flat, which is close enough for a few hundred metres. Longitude
    // shrinks with the cosine of the mean latitude: 0.01 degrees are about 1112 m northwards, but
    // at 60 degrees only about 556 m eastwards.
    static double distance(double lat1, double lon1, double lat2, double lon2)
    {
        constexpr double EarthRadius = 6371000.0;
        constexpr double Rad = M_PI / 180.0;
        const auto x = (lon2 - lon1) * Rad * std::cos((lat1 + lat2) / 2.0 * Rad);
        const auto y = (lat2 - lat1) * Rad;
        return std::sqrt(x * x + y * y) * EarthRadius;
    }
};
} // namespace

// Turns an empty or malformed field into NAN, the mark for an unknown position, where toFloat()
// alone would give 0.
static float number(const QString &s)
{
    bool ok = false;
    const auto v = s.toFloat(&ok);
    return ok && !s.isEmpty() ? v : NAN;
}

// Trainline: one row per station with most of the European codes.
static void addTrainline(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/trainline-stations/stations_with_codes.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const CountryId country(csv.value(i, u"country"_s));
        const UICStation uic(csv.value(i, u"uic"_s));
        const UICStation uic8(csv.value(i, u"uic8_sncf"_s));
        const IBNR ibnr(csv.value(i, u"db_id"_s));
        const SncfStationId sncf(csv.value(i, u"sncf_id"_s));
        const BenerailStationId benerail(csv.value(i, u"benerail_id"_s));
        const UkRailwayStationCode uk(csv.value(i, u"atoc_id"_s));
        if (!uic.isValid() && !uic8.isValid() && !ibnr.isValid() && !sncf.isValid() && !benerail.isValid()
            && !uk.isValid()) {
            continue; // only an airport code, which names the airport and not the station
        }
        // Runs on an empty set and adds a row for each accepted line without searching. If two
        // lines share a code, both rows stay and the code leads to the first.
        const auto row = set.add(number(csv.value(i, u"latitude"_s)), number(csv.value(i, u"longitude"_s)), country);
        set.index(Uic, uic.value(), row);
        // Both UIC columns feed the same index. If they are equal the second call changes nothing;
        // if they differ, both numbers lead to this row.
        set.index(Uic, uic8.value(), row);
        set.index(Ibnr, ibnr.value(), row);
        set.index(Sncf, sncf.value(), row);
        set.index(Benerail, benerail.value(), row);
        set.index(Uk, uk.value(), row);
        // MÁV's domestic codes are the UIC number
        if (country == CountryId("HU")) {
            set.index(Hungarian, uic.value(), row);
        }
    }
}

// DB: IBNR numbers with positions; German IBNR numbers are also the UIC numbers.
static void addDbStations(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/db-hafas-stations/ibnr_stations.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const auto text = csv.value(i, u"ibnr"_s);
        const IBNR ibnr(text);
        if (!ibnr.isValid()) {
            continue;
        }
        const auto lat = number(csv.value(i, u"latitude"_s));
        const auto lon = number(csv.value(i, u"longitude"_s));
        // The digits above the last five are the country code: 8000105 / 100000 gives 80. For an
        // unknown code the country is 0, and complete() may then leave the row's country unset.
        const auto country = countryForUicCode(uint16_t(ibnr.value() / 100000));
        auto row = set.find(Ibnr, ibnr.value());
        // A German station may be known by its UIC number alone. Trying that index too avoids a
        // second row for the same place.
        if (row < 0 && country == CountryId("DE")) {
            row = set.find(Uic, ibnr.value());
        }
        if (row < 0) {
            row = set.add(lat, lon, country);
        } else {
            set.complete(row, lat, lon, country);
        }
        // Needed for rows found through the UIC number, which have no entry for this IBNR yet; for
        // a row found by IBNR it does nothing.
        set.index(Ibnr, ibnr.value(), row);
        if (country == CountryId("DE")) {
            set.index(Uic, ibnr.value(), row);
        }
    }
}

// Joins on the station code that the Trainline list carries as atoc_id. Known stations are only
// completed where position or country is missing; the others get a new row in GB.
static void addUkStations(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/uk-railway-stations/stations.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const UkRailwayStationCode crs(csv.value(i, u"crsCode"_s));
        if (!crs.isValid()) {
            continue;
        }
        const auto lat = number(csv.value(i, u"lat"_s));
        const auto lon = number(csv.value(i, u"long"_s));
        auto row = set.find(Uk, crs.value());
        if (row < 0) {
            row = set.add(lat, lon, CountryId("GB"));
        } else {
            set.complete(row, lat, lon, CountryId("GB"));
        }
        set.index(Uk, crs.value(), row);
    }
}

// VR: Finnish station numbers are the UIC numbers without the country code 10.
static void addVrStations(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/digitraffic-stations/vr_stations.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const VRStationCode code(csv.value(i, u"short_code"_s));
        if (!code.isValid()) {
            continue;
        }
        const CountryId country(csv.value(i, u"country"_s));
        // The coordinates have to be read before the local variable number is declared, since from
        // there on it hides the function of the same name.
        const auto lat = number(csv.value(i, u"latitude"_s));
        const auto lon = number(csv.value(i, u"longitude"_s));
        bool ok = false;
        const auto number = csv.value(i, u"uic_code"_s).toUInt(&ok);
        // Puts the country code back in front: 160 becomes 1000160. The limit of five digits keeps
        // the number from spilling into the country code. Stations outside Finland get 0, which
        // skips the search and is ignored by index().
        const uint32_t uic = (ok && number > 0 && number < 100000 && country == CountryId("FI")) ? 1000000 + number : 0;
        auto row = uic ? set.find(Uic, uic) : -1;
        if (row < 0) {
            row = set.add(lat, lon, country);
        } else {
            set.complete(row, lat, lon, country);
        }
        set.index(Vr, code.value(), row);
        set.index(Uic, uic, row);
    }
}

// OpenFlights: the IATA codes that railway stations have of their own.
static void addIataStations(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/openflights/railway_stations_iata.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const IataCode code(csv.value(i, u"iata"_s));
        if (!code.isValid()) {
            continue;
        }
        const CountryId country(csv.value(i, u"iso_country"_s));
        const auto lat = number(csv.value(i, u"latitude"_s));
        const auto lon = number(csv.value(i, u"longitude"_s));
        // Earlier rows have no IATA code to compare, so the match is by place: the nearest station
        // of the same country less than 300 m away. Without a position there is nothing to compare
        // and a new row is added.
        auto row = std::isnan(lat) ? -1 : set.nearest(lat, lon, country, 300.0);
        if (row < 0) {
            row = set.add(lat, lon, country);
        }
        set.index(Iata, code.value(), row);
    }
}

// Amtrak and VIA Rail, merged where they serve the same station.
static void addNorthAmerica(StationSet &set, const GeneratorPaths &paths)
{
    // Tells the country from the state column. A value not in this list, even an empty one, counts
    // as US.
    static const QStringList canadianProvinces = { u"AB"_s, u"BC"_s, u"MB"_s, u"NB"_s, u"NL"_s, u"NS"_s, u"NT"_s,
        u"NU"_s, u"ON"_s, u"PE"_s, u"QC"_s, u"SK"_s, u"YT"_s };
    const CsvFile amtrak(paths.data + "/ntad-amtrak-stations/amtrak_stations.csv"_L1);
    for (qsizetype i = 0; i < amtrak.size(); ++i) {
        if (amtrak.value(i, u"stn_type"_s) != "TRAIN"_L1) {
            continue; // bus stops
        }
        const AmtrakStationCode code(amtrak.value(i, u"code"_s));
        if (!code.isValid()) {
            continue;
        }
        const auto country
            = canadianProvinces.contains(amtrak.value(i, u"state"_s)) ? CountryId("CA") : CountryId("US");
        // Amtrak stations are added without a search, so one that an earlier source already holds
        // gets a second row.
        const auto row
            = set.add(number(amtrak.value(i, u"latitude"_s)), number(amtrak.value(i, u"longitude"_s)), country);
        set.index(Amtrak, code.value(), row);
    }

    // Comes after the Amtrak loop so that a station in Canada served by both is found by position.
    // The search covers rows of CA alone, which is why the country set above matters.
    const CsvFile via(paths.data + "/viastations/via_stations.csv"_L1);
    for (qsizetype i = 0; i < via.size(); ++i) {
        const ViaRailStationCode code(via.value(i, u"code"_s));
        if (!code.isValid()) {
            continue;
        }
        const auto lat = number(via.value(i, u"latitude"_s));
        const auto lon = number(via.value(i, u"longitude"_s));
        auto row = std::isnan(lat) ? -1 : set.nearest(lat, lon, CountryId("CA"), 300.0);
        if (row < 0) {
            row = set.add(lat, lon, CountryId("CA"));
        }
        set.index(ViaRail, code.value(), row);
    }
}

static void addIndianStations(StationSet &set, const GeneratorPaths &paths)
{
    const CsvFile csv(paths.data + "/datameet-railways/indian_stations.csv"_L1);
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const auto code = csv.value(i, u"code"_s).toUtf8();
        // Repeated codes are skipped before add(), as otherwise the list would gain a row that no
        // code leads to.
        if (code.isEmpty() || set.indianCodes.count(code)) {
            continue;
        }
        const auto row
            = set.add(number(csv.value(i, u"latitude"_s)), number(csv.value(i, u"longitude"_s)), CountryId("IN"));
        set.indianCodes.emplace(code, row);
    }
}

// Turns one key map into initialisers in ascending key order. The limit has to match the record
// type it is written as: 70000 passes with 0xFFFFFF but ends the run with 0xFFFF.
static QStringList indexRecords(const std::map<uint32_t, int> &keys, uint32_t maxKey, const char *name)
{
    QStringList records;
    uint32_t previous = 0;
    for (const auto &[key, row] : keys) {
        // As previous starts at 0, this also rejects a key of 0.
        check(key > previous && key <= maxKey,
            u"key out of order or range in the "_s + QLatin1StringView(name) + " index"_L1);
        check(row >= 0 && row <= 0xFFFF, u"station row exceeds 16 bits"_s);
        previous = key;
        records.push_back(u"{%1, %2}"_s.arg(key).arg(row));
    }
    std::printf("stations: %s index %lld records\n", name, qlonglong(records.size()));
    return records;
}

void generateStations(const GeneratorPaths &paths)
{
    StationSet set;
    // Trainline comes first because it adds rows blindly, while the sources after it can attach to
    // them. Moving it down would duplicate stations and change which source owns a code.
    addTrainline(set, paths);
    addDbStations(set, paths);
    addUkStations(set, paths);
    addVrStations(set, paths);
    addIataStations(set, paths);
    addNorthAmerica(set, paths);
    addIndianStations(set, paths);
    // Rows count from 0, so with the full 65535 stations the last one is row 65534.
    check(set.stations.size() <= 0xFFFF, u"station rows exceed 16 bits"_s);

    QStringList rows;
    int withoutPosition = 0;
    for (const auto &s : set.stations) {
        // Longitude is written before latitude, the reverse of StationEntry and of the arguments
        // of add().
        rows.push_back(u"{%1, %2, %3, 0}"_s.arg(floatLiteral(s.lon), floatLiteral(s.lat)).arg(s.country.value()));
        withoutPosition += std::isnan(s.lat) ? 1 : 0;
    }
    std::printf("stations: %lld rows, %d without position\n", qlonglong(rows.size()), withoutPosition);

    QByteArray indianPool;
    QStringList indian;
    QByteArray previousCode;
    // Each record holds the offset of its code in the pool and the station row. Two codes of three
    // letters start at 0 and 4, as the terminator counts too; a NUL inside a code would cut it
    // short for a reader.
    for (const auto &[code, row] : set.indianCodes) { // std::map: byte order
        check(indianPool.size() <= 0xFFFF, u"Indian Railways code pool exceeds 16 bits"_s);
        check(previousCode < code && !code.contains('\0'), u"Indian Railways codes out of order"_s);
        previousCode = code;
        indian.push_back(u"{%1, %2}"_s.arg(indianPool.size()).arg(row));
        indianPool += code + '\0';
    }
    std::printf("stations: indian index %lld records\n", qlonglong(indian.size()));

    SourceWriter table(u"knowledgedb/tables_p.h"_s, u"Tavimo::KnowledgeDb::Internal"_s);
    table.array(u"StationRow"_s, u"stationTable"_s, rows);
    table.write(paths.output + "/lib/knowledgedb/generated/stationtable.cpp"_L1);

    SourceWriter index(u"knowledgedb/tables_p.h"_s, u"Tavimo::KnowledgeDb::Internal"_s);
    // The limits go with the record types below, Max24 with StationIndex24 and Max16 with
    // StationIndex16; change both together.
    constexpr uint32_t Max24 = 0xFFFFFF, Max16 = 0xFFFF;
    index.array(u"StationIndex24"_s, u"ibnrIndex"_s, indexRecords(set.keys[Ibnr], Max24, "IBNR"));
    index.array(u"StationIndex24"_s, u"uicIndex"_s, indexRecords(set.keys[Uic], Max24, "UIC"));
    index.array(u"StationIndex24"_s, u"sncfIndex"_s, indexRecords(set.keys[Sncf], Max24, "SNCF"));
    index.array(u"StationIndex24"_s, u"benerailIndex"_s, indexRecords(set.keys[Benerail], Max24, "Benerail"));
    index.array(u"StationIndex24"_s, u"vrIndex"_s, indexRecords(set.keys[Vr], Max24, "VR"));
    index.array(u"StationIndex24"_s, u"viaRailIndex"_s, indexRecords(set.keys[ViaRail], Max24, "VIA Rail"));
    index.array(u"StationIndex24"_s, u"hungarianIndex"_s, indexRecords(set.keys[Hungarian], Max24, "Hungarian"));
    index.array(u"StationIndex16"_s, u"iataStationIndex"_s, indexRecords(set.keys[Iata], Max16, "IATA"));
    index.array(u"StationIndex16"_s, u"amtrakIndex"_s, indexRecords(set.keys[Amtrak], Max16, "Amtrak"));
    index.array(u"StationIndex16"_s, u"ukIndex"_s, indexRecords(set.keys[Uk], Max16, "UK"));
    index.array(u"StationIndex16"_s, u"indianRailwaysIndex"_s, indian);
    // Belongs to indianRailwaysIndex, whose records are offsets into this pool, so both are
    // written in the same file.
    index.pool(u"indianRailwaysCodePool"_s, indianPool);
    index.write(paths.output + "/lib/knowledgedb/generated/stationindexes.cpp"_L1);
}
