/*
 * Answers where a reservation starts, ends or takes place, and whether two locations are the same.
 * The lookup functions unpack the trip inside a reservation variant and give a null variant when
 * the type does not fit, so their results can be passed on to geo(), address() and name().
 * isSameLocation() combines those three: coordinates come first when both sides have them, then
 * street address or town, then a tolerant name comparison built from the local text helpers.
 * Nothing is kept between calls beyond constant lookup data.
 */
#include "postprocess/locationutil.h"

#include "postprocess/stringutil.h"

#include "model/boatreservation.h"
#include "model/boattrip.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishmentreservation.h"
#include "model/geouri.h"
#include "model/lodgingreservation.h"
#include "model/rentalcarreservation.h"
#include "model/taxireservation.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

using namespace Tavimo;

namespace {
// The one web-map service whose links are read; they carry the point as
// "@lat,lon" in the path or "=lat,lon" in the query.
constexpr QLatin1String MapServiceHostFragment("google.");
} // namespace

// The path is tried before the query, and the first match wins. Both are fully decoded so that a
// comma written as %2C still separates the numbers. "/maps/@52.5200,13.4050,15z" gives 52.52 and
// 13.405, the rest being ignored; whole numbers such as "@52,13" do not match, since the pattern
// needs a decimal point in both.
GeoCoordinates LocationUtil::geoFromUrl(const QUrl &url)
{
    if (!url.host().contains(MapServiceHostFragment)) {
        return {};
    }
    static const QRegularExpression rx(QStringLiteral(R"([/=@](-?\d+\.\d+),(-?\d+\.\d+))"));
    auto match = rx.match(url.path(QUrl::FullyDecoded));
    if (!match.hasMatch()) {
        match = rx.match(url.query(QUrl::FullyDecoded));
    }
    if (!match.hasMatch()) {
        return {};
    }
    return GeoCoordinates(match.capturedView(1).toDouble(), match.capturedView(2).toDouble());
}

using namespace Qt::Literals::StringLiterals;

namespace {

// The place @p getter picks from the trip booked by @p res, when it holds a Trip.
template<typename Res, typename Trip, typename Getter>
bool tripPlace(const QVariant &res, Getter getter, QVariant &place)
{
    // The result tells whether the reservation type fits, not whether a place was found: with a
    // fitting type but another trip object, true is returned and place stays as it was. That ends
    // the chain of alternatives in the callers.
    if (!JsonLd::holdsType<Res>(res)) {
        return false;
    }
    const auto trip = JsonLd::valueAs<Res>(res).reservationFor();
    if (JsonLd::holdsType<Trip>(trip)) {
        place = std::invoke(getter, JsonLd::valueAs<Trip>(trip));
    }
    return true;
}

bool isStationLike(const QVariant &v)
{
    return JsonLd::holdsType<Airport>(v) || JsonLd::holdsType<TrainStation>(v) || JsonLd::holdsType<BusStation>(v);
}

// Names match regardless of spacing and punctuation ("Halle (Saale)" vs "Halle Saale").
bool isSkipped(QChar c)
{
    // Names are mostly ASCII; the Unicode property lookups dominate otherwise.
    static const auto asciiTable = [] {
        std::array<bool, 128> table {};
        for (char16_t i = 0; i < table.size(); ++i) {
            table[i] = QChar(i).isSpace() || QChar(i).isPunct();
        }
        return table;
    }();
    return c.unicode() < asciiTable.size() ? asciiTable[c.unicode()] : (c.isSpace() || c.isPunct());
}

QChar folded(QChar c)
{
    // ASCII is folded by arithmetic: 'A' is 0x41 and 'a' is 0x61. Folding maps one character to
    // one, so positions in the text are unaffected.
    if (c.unicode() < 0x80) {
        return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 0x20) : c;
    }
    return c.toCaseFolded();
}

// Index in @p text just past the part matching all of @p prefix, white space and
// punctuation skipped on both sides and case folded; -1 when there is no such match.
qsizetype prefixEnd(QStringView text, QStringView prefix)
{
    // With the text "St. Gallen Bahnhof" and the prefix "St Gallen", the dot and the spaces are
    // passed over and 10 is returned, the index just after the "n". A prefix of nothing but
    // skipped characters matches at 0.
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        while (j < prefix.size() && isSkipped(prefix[j])) {
            ++j;
        }
        // Tested before text characters are skipped, so punctuation after the match is left for
        // the caller: "Halle (Saale)" against "Halle Saale" ends at 12, in front of the closing
        // bracket.
        if (j == prefix.size()) {
            return i;
        }
        while (i < text.size() && isSkipped(text[i])) {
            ++i;
        }
        if (i == text.size() || folded(text[i]) != folded(prefix[j])) {
            return -1;
        }
        ++i;
        ++j;
    }
}

bool isEqualSkipping(QStringView lhs, QStringView rhs)
{
    const auto end = prefixEnd(lhs, rhs);
    return end >= 0 && std::all_of(lhs.begin() + end, lhs.end(), isSkipped);
}

// One character in gives one out, so the uninitialised buffer is filled completely. "é" decomposes
// to "e" plus an accent and keeps the "e"; "ß" has no canonical decomposition and stays.
QString stripDiacritics(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    auto dst = out.begin();
    for (const QChar c : s) {
        *dst++ = (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical) ? c.decomposition().at(0) : c;
    }
    return out;
}

// The two spellings a name is compared in; for plain ASCII both are the name itself.
struct NameForms
{
    QString plain; // diacritics removed
    QString ascii; // transliterated
    bool distinct;
};

// distinct is false for pure ASCII, which lets isSameName() skip comparisons that would repeat the
// first one.
NameForms nameForms(const QString &s)
{
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return { s, s, false };
    }
    return { stripDiacritics(s), StringUtil::toAsciiApproximation(s), true };
}

// Same first word, or one text a prefix of the other.
bool sharesFirstWord(QStringView lhs, QStringView rhs)
{
    // "Berlin Hbf" and "Berlin Ostbahnhof" agree through the space, so the word has ended and they
    // match. "Berlin" and "Bern" part at index 3, inside the word, and do not.
    const auto len = std::min(lhs.size(), rhs.size());
    qsizetype i = 0;
    bool pastWord = false;
    for (; i < len && folded(lhs[i]) == folded(rhs[i]); ++i) {
        pastWord = pastWord || !lhs[i].isLetter();
    }
    return pastWord || i == len;
}

// Extraction sources cut long station names at a fixed width.
constexpr qsizetype MinimumCutOffNameLength = 17;

// Runs from strict to loose: empty names match nothing, then case, spacing, punctuation and
// diacritics are ignored, then cut-off names and added station words are accepted, and for
// SameCity a shared first word is enough.
bool isSameName(const QString &lhs, const QString &rhs, LocationUtil::Accuracy accuracy)
{
    if (lhs.isEmpty() || rhs.isEmpty()) {
        return false;
    }
    if (lhs.compare(rhs, Qt::CaseInsensitive) == 0) {
        return true;
    }

    const auto l = nameForms(lhs);
    const auto r = nameForms(rhs);
    if (isEqualSkipping(l.plain, r.plain) || (r.distinct && isEqualSkipping(l.plain, r.ascii))
        || (l.distinct && isEqualSkipping(l.ascii, r.plain))
        || (l.distinct && r.distinct && isEqualSkipping(l.ascii, r.ascii))) {
        return true;
    }

    // Each order in which the first text is at least as long as the second.
    for (const auto &[longer, shorter] : { std::pair { &lhs, &rhs }, std::pair { &rhs, &lhs } }) {
        if (longer->size() < shorter->size()) {
            continue;
        }
        const auto end = prefixEnd(*longer, *shorter);
        if (end < 0) {
            continue;
        }
        // The shorter name must break off inside a word: "Frankfurt (Main) Flugh" has 22
        // characters, and index 22 of "Frankfurt (Main) Flughafen" is the letter "a", so they
        // match. The size comparison also keeps at() within bounds.
        if (shorter->size() >= MinimumCutOffNameLength && longer->size() > shorter->size()
            && longer->at(shorter->size()).isLetter()) {
            return true;
        }
        // What remains must be exactly a station word: "Halle" and "Halle Hbf" match, "Halle" and
        // "Halle Süd" do not at this step.
        const auto rest = QStringView(*longer).mid(end).trimmed();
        if (rest.compare(u"bahnhof"_s, Qt::CaseInsensitive) == 0
            || rest.compare(u"hauptbahnhof"_s, Qt::CaseInsensitive) == 0
            || rest.compare(u"hbf"_s, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }

    return accuracy == LocationUtil::SameCity
        && (sharesFirstWord(l.plain, r.plain) || sharesFirstWord(l.ascii, r.ascii));
}
} // namespace

// A transport reservation that fits but holds no usable trip ends with a null variant. Rental cars
// and taxis carry their pickup place on the reservation itself.
QVariant LocationUtil::departureLocation(const QVariant &res)
{
    QVariant place;
    if (tripPlace<FlightReservation, Flight>(res, &Flight::departureAirport, place)
        || tripPlace<TrainReservation, TrainTrip>(res, &TrainTrip::departureStation, place)
        || tripPlace<BusReservation, BusTrip>(res, &BusTrip::departureBusStop, place)
        || tripPlace<BoatReservation, BoatTrip>(res, &BoatTrip::departureBoatTerminal, place)) {
        return place;
    }
    if (JsonLd::holdsType<RentalCarReservation>(res)) {
        return JsonLd::valueAs<RentalCarReservation>(res).pickupLocation();
    }
    if (JsonLd::holdsType<TaxiReservation>(res)) {
        return JsonLd::valueAs<TaxiReservation>(res).pickupLocation();
    }
    return {};
}

// Taxis have no branch here, so their end is a null variant although isLocationChange() is true
// for them.
QVariant LocationUtil::arrivalLocation(const QVariant &res)
{
    QVariant place;
    if (tripPlace<FlightReservation, Flight>(res, &Flight::arrivalAirport, place)
        || tripPlace<TrainReservation, TrainTrip>(res, &TrainTrip::arrivalStation, place)
        || tripPlace<BusReservation, BusTrip>(res, &BusTrip::arrivalBusStop, place)
        || tripPlace<BoatReservation, BoatTrip>(res, &BoatTrip::arrivalBoatTerminal, place)) {
        return place;
    }
    if (JsonLd::holdsType<RentalCarReservation>(res)) {
        return JsonLd::valueAs<RentalCarReservation>(res).dropoffLocation();
    }
    return {};
}

QVariant LocationUtil::location(const QVariant &res)
{
    if (JsonLd::holdsType<LodgingReservation>(res) || JsonLd::holdsType<FoodEstablishmentReservation>(res)) {
        return JsonLd::valueAs<Reservation>(res).reservationFor();
    }
    if (JsonLd::holdsType<TouristAttractionVisit>(res)) {
        return JsonLd::valueAs<TouristAttractionVisit>(res).touristAttraction();
    }
    if (JsonLd::holdsType<EventReservation>(res)) {
        const auto event = JsonLd::valueAs<EventReservation>(res).reservationFor();
        return JsonLd::holdsType<Event>(event) ? JsonLd::valueAs<Event>(event).location() : QVariant();
    }
    if (JsonLd::holdsType<RentalCarReservation>(res)) {
        return JsonLd::valueAs<RentalCarReservation>(res).pickupLocation();
    }
    return {};
}

// A rental counts when its drop-off place has a name and differs from the pickup place; without a
// name the car is taken to return to where it was fetched.
bool LocationUtil::isLocationChange(const QVariant &res)
{
    if (JsonLd::holdsType<RentalCarReservation>(res)) {
        const auto rental = JsonLd::valueAs<RentalCarReservation>(res);
        const auto dropoff = rental.dropoffLocation();
        return !dropoff.name().isEmpty() && !isSameLocation(rental.pickupLocation(), dropoff, Precise);
    }
    return JsonLd::holdsType<FlightReservation>(res) || JsonLd::holdsType<TrainReservation>(res)
        || JsonLd::holdsType<BusReservation>(res) || JsonLd::holdsType<TaxiReservation>(res)
        || JsonLd::holdsType<BoatReservation>(res);
}

GeoCoordinates LocationUtil::geo(const QVariant &location)
{
    if (JsonLd::holdsSubtypeOf<Place>(location)) {
        return JsonLd::valueAs<Place>(location).geo();
    }
    if (JsonLd::holdsSubtypeOf<Organization>(location)) {
        return JsonLd::valueAs<Organization>(location).geo();
    }
    return {};
}

PostalAddress LocationUtil::address(const QVariant &location)
{
    if (JsonLd::holdsSubtypeOf<Place>(location)) {
        return JsonLd::valueAs<Place>(location).address();
    }
    if (JsonLd::holdsSubtypeOf<Organization>(location)) {
        return JsonLd::valueAs<Organization>(location).address();
    }
    return {};
}

QString LocationUtil::name(const QVariant &location)
{
    // Handled before the Place branch, which would give an empty name and lose the IATA code.
    if (JsonLd::holdsType<Airport>(location)) {
        const auto airport = JsonLd::valueAs<Airport>(location);
        return airport.name().isEmpty() ? airport.iataCode() : airport.name();
    }
    if (JsonLd::holdsSubtypeOf<Place>(location)) {
        return JsonLd::valueAs<Place>(location).name();
    }
    if (JsonLd::holdsSubtypeOf<Organization>(location)) {
        return JsonLd::valueAs<Organization>(location).name();
    }
    return {};
}

// With coordinates on both sides, Precise and Walkable rest on the distance alone and names are
// not looked at. Without them the result comes from addresses, or from names where those are
// missing.
bool LocationUtil::isSameLocation(const QVariant &lhs, const QVariant &rhs, Accuracy accuracy)
{
    const auto lhsGeo = geo(lhs);
    const auto rhsGeo = geo(rhs);
    const auto lhsAddr = address(lhs);
    const auto rhsAddr = address(rhs);
    const auto lhsName = name(lhs);
    const auto rhsName = name(rhs);

    if (lhsGeo.isValid() && rhsGeo.isValid()) {
        const auto d = distance(lhsGeo, rhsGeo);
        switch (accuracy) {
        case Precise:
            return d < 100;
        case Walkable:
            // Airport coordinates may be anywhere on a large site.
            return d < ((JsonLd::holdsType<Airport>(lhs) || JsonLd::holdsType<Airport>(rhs)) ? 2'000 : 1'000);
        case SameCity:
            // Below 2 km it is one town, from 50 km on it is not. In between, town names or else
            // station names decide, and with neither to compare the places count as one town.
            if (d >= 50'000) {
                return false;
            }
            if (d < 2'000) {
                return true;
            }
            if (!lhsAddr.addressLocality().isEmpty() && !rhsAddr.addressLocality().isEmpty()) {
                // Precise is passed because town names must match as a whole: with SameCity, "Bad
                // Homburg" and "Bad Nauheim" would match by their first word.
                return isSameName(lhsAddr.addressLocality(), rhsAddr.addressLocality(), Precise);
            }
            if (isStationLike(lhs) && isStationLike(rhs) && !lhsName.isEmpty() && !rhsName.isEmpty()) {
                return isSameName(lhsName, rhsName, SameCity);
            }
            return true;
        }
        return isSameName(lhsName, rhsName, accuracy);
    }

    switch (accuracy) {
    case Precise:
    case Walkable:
        if (!lhsAddr.streetAddress().isEmpty() && !rhsAddr.streetAddress().isEmpty()
            && !rhsAddr.addressLocality().isEmpty()) {
            if (!lhsAddr.postalCode().isEmpty() && !rhsAddr.postalCode().isEmpty()
                && lhsAddr.postalCode() != rhsAddr.postalCode()) {
                return false;
            }
            // "Hauptstraße 1" and "Hauptstraße 1a" are the same house.
            const auto &l = lhsAddr.streetAddress();
            const auto &r = rhsAddr.streetAddress();
            return (l.startsWith(r, Qt::CaseInsensitive) || r.startsWith(l, Qt::CaseInsensitive))
                && lhsAddr.addressLocality() == rhsAddr.addressLocality();
        }
        return isSameName(lhsName, rhsName, accuracy);
    case SameCity:
        if (!lhsAddr.addressLocality().isEmpty() && !rhsAddr.addressLocality().isEmpty()) {
            return isSameName(lhsAddr.addressLocality(), rhsAddr.addressLocality(), Precise);
        }
        return isSameName(lhsName, rhsName, SameCity);
    }
    return isSameName(lhsName, rhsName, accuracy);
}

// Haversine formula: a is the squared sine of half the angle between the points, and atan2 gives
// back that half angle, which is why it is multiplied by the diameter. One degree along a meridian
// gives 0.0087266 * 12742000, cut to 111194 m. The largest result for real positions, about 20015
// km, fits an int.
int LocationUtil::distance(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double degToRad = 0.017453292519943295; // pi / 180
    constexpr double earthDiameter = 12'742'000.0; // metres, twice a mean radius of 6371 km

    const double sinHalfLat = std::sin((lat1 - lat2) * degToRad / 2.0);
    const double sinHalfLon = std::sin((lon1 - lon2) * degToRad / 2.0);
    double a
        = sinHalfLat * sinHalfLat + std::cos(lat1 * degToRad) * std::cos(lat2 * degToRad) * sinHalfLon * sinHalfLon;
    // A result of this size exceeds the limits used in isSameLocation(), so such points count as
    // different places.
    if (std::isnan(a)) {
        // Not a position on earth (NaN or infinite input): as far apart as can be,
        // rather than an undefined conversion of NaN to int.
        return std::numeric_limits<int>::max();
    }
    // Rounding can push the term just outside [0, 1] for antipodal or identical
    // points, where the square roots below would give NaN.
    a = std::clamp(a, 0.0, 1.0);
    return int(std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * earthDiameter);
}

int LocationUtil::distance(const GeoCoordinates &coord1, const GeoCoordinates &coord2)
{
    return distance(coord1.latitude(), coord1.longitude(), coord2.latitude(), coord2.longitude());
}

QUrl LocationUtil::geoUri(const QVariant &location)
{
    return Internal::geoUri(geo(location), address(location));
}

Addrela::Address LocationUtil::toAddress(const PostalAddress &addr)
{
    return Internal::toAddress(addr);
}
