/*
 * Fills gaps in a station's place data from the knowledge databases, keyed by the station's
 * prefixed identifier. normalizeStation() finds the table row whose prefix and length fit, passes
 * the rest of the identifier to that row's lookup, and takes missing coordinates and a missing
 * country from the record. If the record gives no country, the row's hint, where it has one,
 * derives it from the identifier. Coordinates and country already set are not overwritten by these
 * steps. With or without a match, the station ends in normalizePlace().
 */
#include "postprocess/postprocessorplaces.h"

#include "knowledgedb/airportdb.h"
#include "knowledgedb/countrydb.h"
#include "knowledgedb/stationdb.h"

#include <algorithm>
#include <limits>

using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

namespace {

// Accepts ASCII digits only, where QChar::isDigit() would also pass digits of other scripts. An
// empty text is not a number.
bool isDecimal(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first two digits select the country: "8011160" asks for UIC code 80. Anything but digits
// asks for code 0.
QString uicCountryHint(QStringView id)
{
    const auto code = id.left(2);
    const auto country = countryIdForUicCode(isDecimal(code) ? uint16_t(code.toUInt()) : 0);
    return country.toString();
}

QString leadingLettersHint(QStringView id)
{
    return id.left(2).toString().toUpper();
}

QString airportCountryHint(QStringView id)
{
    return countryForAirport(IataCode(id)).toString();
}

HungarianStationCode hungarianCode(QStringView id)
{
    // a number beyond the three bytes is not a station code; cutting it down
    // would name an unrelated station
    bool ok = false;
    // isDecimal() keeps out a plus sign or surrounding spaces, which toULongLong() would accept.
    // ok stays false for such text and on 64-bit overflow, so both end as code 0.
    const auto n = isDecimal(id) ? id.toULongLong(&ok) : 0;
    return HungarianStationCode(ok && n <= HungarianStationCode::maximum() ? uint32_t(n) : 0);
}

struct IdentifierScheme
{
    QStringView prefix;
    qsizetype minLength; // of the whole identifier, prefix included
    qsizetype maxLength;
    Station (*lookup)(QStringView id);
    // Gets the same prefixless identifier as lookup; null where the country can come from the
    // record only.
    QString (*countryHint)(QStringView id);
};

constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();

// The first scheme whose prefix and length fit is used.
const IdentifierScheme identifierSchemes[] = {
    { u"sncf:", 10, 10, [](QStringView id) { return stationForSncfStationId(SncfStationId(id.toString())); },
        leadingLettersHint },
    { u"ibnr:", 12, 12, [](QStringView id) { return stationForIbnr(IBNR(id.toString())); }, uicCountryHint },
    { u"uic:", 11, 11, [](QStringView id) { return stationForUic(UICStation(id.toString())); }, uicCountryHint },
    { u"ir:", 5, Unbounded, [](QStringView id) { return stationForIndianRailwaysStationCode(id.toString()); },
        nullptr },
    { u"benerail:", 14, 14, [](QStringView id) { return stationForBenerailId(BenerailStationId(id.toString())); },
        leadingLettersHint },
    { u"vrfi:", 7, 9, [](QStringView id) { return stationForVRStationCode(VRStationCode(id.toString())); }, nullptr },
    { u"iata:", 8, 8, [](QStringView id) { return stationForIataCode(IataCode(id)); }, airportCountryHint },
    { u"amtrak:", 10, 10, [](QStringView id) { return stationForAmtrakStationCode(AmtrakStationCode(id)); }, nullptr },
    { u"via:", 8, 8, [](QStringView id) { return stationForViaRailStationCode(ViaRailStationCode(id)); }, nullptr },
    { u"uk:", 6, 6, [](QStringView id) { return stationForUkRailwayStationCode(UkRailwayStationCode(id)); }, nullptr },
    { u"hu:", 6, Unbounded, [](QStringView id) { return stationForHungarianStationCode(hungarianCode(id)); }, nullptr },
};

const IdentifierScheme *schemeFor(const QString &identifier)
{
    for (const auto &scheme : identifierSchemes) {
        // The prefix match is case-sensitive. "iata:FRA" has the 8 characters its row wants;
        // "iata:FRAX" has 9, fits no row and yields null.
        if (identifier.startsWith(scheme.prefix) && identifier.size() >= scheme.minLength
            && identifier.size() <= scheme.maxLength) {
            return &scheme;
        }
    }
    return nullptr;
}
} // namespace

void PostprocessorPlaces::Internal::normalizeStation(Place &station)
{
    const auto identifier = station.identifier();
    if (identifier.isEmpty()) {
        station.setIdentifier(QString());
    } else if (const auto scheme = schemeFor(identifier)) {
        // A view into the local identifier, which must stay alive and unchanged while id is in
        // use.
        const auto id = QStringView(identifier).mid(scheme->prefix.size());
        const auto record = scheme->lookup(id);
        if (!station.geo().isValid() && record.coordinate.isValid()) {
            station.setGeo(GeoCoordinates(record.coordinate.latitude, record.coordinate.longitude));
        }
        auto address = station.address();
        if (address.addressCountry().isEmpty() && record.country.isValid()) {
            address.setAddressCountry(record.country.toString());
        }
        // Tested again because the record may just have supplied the country; the hint is only the
        // fallback.
        if (address.addressCountry().isEmpty() && scheme->countryHint) {
            const auto hint = scheme->countryHint(id).toUpper();
            if (!hint.isEmpty()) {
                address.setAddressCountry(hint);
            }
        }
        station.setAddress(address);
    }
    Internal::normalizePlace(station);
}
