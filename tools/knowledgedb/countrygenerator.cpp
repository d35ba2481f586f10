/*
 * Generates the country tables: driving side and plug types from two CSV files, plus the UIC codes
 * and plug compatibility kept here as constants. The CSV files are merged through a map keyed by
 * country id, so a country found in only one of them still gets a row, and rows come out in id
 * order. countryForUicCode() searches the same UIC list at run time that is written to the
 * generated table.
 */
#include "csvfile.h"
#include "generators.h"
#include "sourcewriter.h"

#include <knowledgedb/alphaid.h>
#include <knowledgedb/knowledgedb.h>

#include <map>

using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

// The UIC railway country codes (UIC leaflet 920-14), code and ISO country.
static constexpr struct
{
    // Codes are unique, but countries may repeat: 44, 49 and 50 all map to BA.
    uint16_t code;
    const char country[3];
} UicCountries[] = {
    { 10, "FI" },
    { 20, "RU" },
    { 21, "BY" },
    { 22, "UA" },
    { 23, "MD" },
    { 24, "LT" },
    { 25, "LV" },
    { 26, "EE" },
    { 27, "KZ" },
    { 28, "GE" },
    { 29, "UZ" },
    { 30, "KP" },
    { 31, "MN" },
    { 32, "VN" },
    { 33, "CN" },
    { 40, "CU" },
    { 41, "AL" },
    { 42, "JP" },
    { 44, "BA" },
    { 49, "BA" },
    { 50, "BA" },
    { 51, "PL" },
    { 52, "BG" },
    { 53, "RO" },
    { 54, "CZ" },
    { 55, "HU" },
    { 56, "SK" },
    { 57, "AZ" },
    { 58, "AM" },
    { 59, "KG" },
    { 60, "IE" },
    { 61, "KR" },
    { 62, "ME" },
    { 64, "NZ" },
    { 65, "MK" },
    { 66, "TJ" },
    { 67, "TM" },
    { 68, "AF" },
    { 70, "GB" },
    { 71, "ES" },
    { 72, "RS" },
    { 73, "GR" },
    { 74, "SE" },
    { 75, "TR" },
    { 76, "NO" },
    { 78, "HR" },
    { 79, "SI" },
    { 80, "DE" },
    { 81, "AT" },
    { 82, "LU" },
    { 83, "IT" },
    { 84, "NL" },
    { 85, "CH" },
    { 86, "DK" },
    { 87, "FR" },
    { 88, "BE" },
    { 90, "EG" },
    { 91, "TN" },
    { 92, "DZ" },
    { 93, "MA" },
    { 94, "PT" },
    { 95, "IL" },
    { 96, "IR" },
    { 97, "SY" },
    { 98, "LB" },
    { 99, "IQ" },
};

// Which sockets take each plug (IEC World Plugs): a plug fits its own socket and
// those built to accept it (C into E, F, H, J, K, L, N; E and F into each other and K).
static constexpr struct
{
    PowerPlugType plug;
    // A bit mask of socket types. The relation is one-way: the row for C includes E, while the row
    // for E does not include C.
    uint32_t sockets;
} PlugCompatibility[] = {
    { TypeA, TypeA | TypeB },
    { TypeB, TypeB },
    { TypeC, TypeC | TypeE | TypeF | TypeH | TypeJ | TypeK | TypeL | TypeN },
    { TypeD, TypeD },
    { TypeE, TypeE | TypeF | TypeK },
    { TypeF, TypeE | TypeF | TypeK },
    { TypeG, TypeG },
    { TypeH, TypeH },
    { TypeI, TypeI },
    { TypeJ, TypeJ },
    { TypeK, TypeK },
    { TypeL, TypeL },
    { TypeM, TypeM },
    { TypeN, TypeN },
};

void generateCountries(const GeneratorPaths &paths)
{
    struct Row
    {
        // These defaults remain for a country that is missing from one of the sources: Unknown
        // without a car_side entry, no bits without a plug row.
        DrivingSide side = DrivingSide::Unknown;
        uint32_t plugs = 0;
    };
    std::map<uint32_t, Row> countries;

    const CsvFile restCountries(paths.data + "/restcountries/countries.csv"_L1);
    for (qsizetype i = 0; i < restCountries.size(); ++i) {
        const CountryId id(restCountries.value(i, u"cca2"_s));
        check(id.isValid(), u"bad country code "_s + restCountries.value(i, u"cca2"_s));
        const auto side = restCountries.value(i, u"car_side"_s);
        // Any text other than left or right, including an empty field, gives Unknown. If a country
        // is listed twice, the later row decides.
        countries[id.value()].side = side == "left"_L1 ? DrivingSide::Left
            : side == "right"_L1                       ? DrivingSide::Right
                                                       : DrivingSide::Unknown;
    }

    const CsvFile plugs(paths.data + "/world-plugs/world-plugs.csv"_L1);
    for (qsizetype i = 0; i < plugs.size(); ++i) {
        const CountryId id(plugs.value(i, u"country_code"_s));
        const auto type = plugs.value(i, u"plug_type"_s);
        // The length test has to precede the access to type[5]. Limiting the letter to A..N keeps
        // the shift below within bits 0 to 13. The row number in the message counts from 0 and
        // leaves out the header.
        check(id.isValid() && type.size() == 6 && type.startsWith("Type "_L1) && type[5] >= u'A' && type[5] <= u'N',
            u"bad plug row "_s + QString::number(i));
        // Adds to the mask because a country has one CSV row per plug type: Type C sets 1 << 2 =
        // 4, and a further Type F sets 1 << 5 = 32, giving 36.
        countries[id.value()].plugs |= 1u << (type[5].unicode() - u'A');
    }

    QStringList rows;
    int left = 0, right = 0;
    for (const auto &[id, row] : countries) {
        rows.push_back(u"{%1, %2, 0, %3}"_s.arg(id).arg(int(row.side)).arg(row.plugs));
        left += row.side == DrivingSide::Left;
        right += row.side == DrivingSide::Right;
    }
    std::printf("countries: %lld rows, %d left, %d right\n", qlonglong(rows.size()), left, right);

    QStringList uic;
    uint16_t previous = 0;
    for (const auto &c : UicCountries) {
        // Strictly ascending order also excludes duplicate codes, and starting from 0 excludes a
        // code of 0. A new entry must therefore be inserted at its sorted place.
        check(c.code > previous, u"UIC country codes not sorted"_s);
        previous = c.code;
        uic.push_back(u"{%1, %2}"_s.arg(c.code).arg(CountryId(c.country).value()));
    }
    QStringList compatibility;
    for (const auto &c : PlugCompatibility) {
        compatibility.push_back(u"{%1, %2}"_s.arg(uint32_t(c.plug)).arg(c.sockets));
    }

    SourceWriter out(u"knowledgedb/tables_p.h"_s, u"Tavimo::KnowledgeDb::Internal"_s);
    out.array(u"CountryRow"_s, u"countryTable"_s, rows);
    out.array(u"UicCountryRow"_s, u"uicCountryTable"_s, uic);
    out.array(u"PlugCompatibilityRow"_s, u"plugCompatibilityTable"_s, compatibility);
    out.write(paths.output + "/lib/knowledgedb/generated/countrytable.cpp"_L1);
}

// Looks the code up by linear search: 80 gives DE, while a code that is not listed, such as 43,
// gives a default-constructed CountryId.
CountryId countryForUicCode(uint16_t code)
{
    for (const auto &c : UicCountries) {
        if (c.code == code) {
            return CountryId(c.country);
        }
    }
    return {};
}
