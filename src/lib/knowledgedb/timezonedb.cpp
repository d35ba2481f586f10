/*
 * Determines the time zone of a place from its coordinates, country and region, and judges whether
 * a given zone fits there. The coordinates give one zone, country and region give a list of
 * candidates, and the two are reconciled by comparing how zones behave rather than their names.
 * That comparison looks forward from a reference time: the public functions pass the current time,
 * the Internal overloads take it as a parameter, which makes results repeatable.
 */
#include "knowledgedb/timezonedb.h"

#include <lingwalocale/terrano.h>
#include <lingwalocale/terranosubdivision.h>
#include <lingwalocale/terranozone.h>

using namespace LingwaLocale;

namespace Tavimo::KnowledgeDb {

QTimeZone Internal::timeZoneFromIanaId(const char *id)
{
    if (!id || !*id) {
        return {};
    }
    return QTimeZone(QByteArray(id));
}

QList<QByteArray> Internal::timezoneIdsForCountry(const Terrano &country)
{
    auto ids = country.timeZoneIds();
    // A single zone is kept even if it is attributed to another country, as the filter below would
    // leave nothing.
    if (ids.size() < 2) {
        return ids;
    }
    // zones shared with neighbours are listed for them too; keep the country's own
    ids.removeIf([&country](const QByteArray &id) { return !(TerranoZone::country(id.constData()) == country); });
    return ids;
}

bool Internal::isEquivalentTimeZone(const QTimeZone &lhs, const QTimeZone &rhs)
{
    return isEquivalentTimeZone(lhs, rhs, QDateTime::currentDateTimeUtc());
}

// Zones without daylight saving time whose data ends with a 32-bit table report
// a transition at the last 32-bit second that changes nothing; it is no transition.
static QTimeZone::OffsetData nextTransition(const QTimeZone &tz, const QDateTime &after)
{
    constexpr qint64 EndOf32BitTime = 2147483647;
    auto t = tz.nextTransition(after);
    // The entry is dropped only if the offset stays the same; a real change at that second still
    // counts.
    if (t.atUtc.isValid() && t.atUtc.toSecsSinceEpoch() == EndOf32BitTime
        && t.offsetFromUtc == tz.offsetFromUtc(after)) {
        return {};
    }
    return t;
}

bool Internal::isEquivalentTimeZone(const QTimeZone &lhs, const QTimeZone &rhs, const QDateTime &reference)
{
    // Two invalid zones do not count as equivalent either.
    if (!lhs.isValid() || !rhs.isValid()) {
        return false;
    }
    if (lhs.offsetFromUtc(reference) != rhs.offsetFromUtc(reference) || lhs.hasTransitions() != rhs.hasTransitions()) {
        return false;
    }
    auto dt = reference;
    // Two steps cover one daylight saving cycle: from January, the change in spring and the one in
    // autumn.
    for (int i = 0; i < 2 && dt.isValid(); ++i) {
        const auto a = nextTransition(lhs, dt);
        const auto b = nextTransition(rhs, dt);
        // If both zones have run out of transitions they agree from here on; if only one has, they
        // differ.
        if (!a.atUtc.isValid() || !b.atUtc.isValid()) {
            return a.atUtc.isValid() == b.atUtc.isValid();
        }
        if (a.atUtc != b.atUtc || a.offsetFromUtc != b.offsetFromUtc || a.standardTimeOffset != b.standardTimeOffset
            || a.daylightTimeOffset != b.daylightTimeOffset || a.abbreviation != b.abbreviation) {
            return false;
        }
        // Both zones change at this same instant, so the next round can start there for both.
        dt = a.atUtc;
    }
    return true;
}

// Prefers the zones of the subdivision, with a code such as "DE-BY", and falls back to the whole
// country if the region is empty or yields none.
static QList<QByteArray> candidateZones(QStringView country, QStringView region)
{
    if (!region.isEmpty()) {
        const auto ids = TerranoSubdivision::fromCode(QString(country + u'-' + region)).timeZoneIds();
        if (!ids.isEmpty()) {
            return ids;
        }
    }
    return Internal::timezoneIdsForCountry(Terrano::fromAlpha2(country));
}

QTimeZone timezoneForLocation(float lat, float lon, QStringView country, QStringView region)
{
    return Internal::timezoneForLocation(lat, lon, country, region, QDateTime::currentDateTimeUtc());
}

QTimeZone Internal::timezoneForLocation(
    float lat, float lon, QStringView country, QStringView region, const QDateTime &reference)
{
    const auto id = TerranoZone::fromLocation(lat, lon);
    const auto z = timeZoneFromIanaId(id);
    const auto c = Terrano::fromAlpha2(country);
    const auto candidates = candidateZones(country, region);
    const auto zc = id ? TerranoZone::country(id) : Terrano();

    // across a border from the given country: a zone of that country that behaves the same
    if (id && zc.isValid() && c.isValid() && !(zc == c)) {
        QTimeZone match;
        int matches = 0;
        for (const auto &candidate : candidates) {
            const QTimeZone t(candidate);
            if (isEquivalentTimeZone(t, z, reference)) {
                match = t;
                ++matches;
            }
        }
        // Only an unambiguous match may override the location. Say the point lies in Europe/Paris
        // but the country is BE: if Europe/Brussels alone behaves the same, it is returned. With
        // several matches the choice would be arbitrary.
        if (matches == 1) {
            return match;
        }
    }

    // Coordinates and country agree on this zone.
    if (z.isValid() && candidates.contains(QByteArray(id))) {
        return z;
    }
    if (candidates.isEmpty()) {
        return z;
    }
    // The coordinates gave nothing usable, but the country leaves just one choice.
    if (!z.isValid() && candidates.size() == 1) {
        return QTimeZone(candidates.front());
    }
    // Several candidates cannot settle a disagreement, so the zone of the location stands.
    if (c == zc || candidates.size() != 1) {
        return z;
    }
    const QTimeZone t(candidates.front());
    // z is valid here, since an invalid one with a single candidate has already returned. The
    // candidate replaces it only when both behave alike.
    return isEquivalentTimeZone(t, z, reference) ? t : z;
}

bool isPlausibleTimeZone(const QTimeZone &tz, float lat, float lon, QStringView country, QStringView region)
{
    return Internal::isPlausibleTimeZone(tz, lat, lon, country, region, QDateTime::currentDateTimeUtc());
}

bool Internal::isPlausibleTimeZone(
    const QTimeZone &tz, float lat, float lon, QStringView country, QStringView region, const QDateTime &reference)
{
    const auto id = TerranoZone::fromLocation(lat, lon);
    const auto z = timeZoneFromIanaId(id);
    // Compares behaviour, so a differently named zone with the same rules passes.
    if (z.isValid() && isEquivalentTimeZone(tz, z, reference)) {
        return true;
    }
    const auto candidates = candidateZones(country, region);
    // Near a border the coordinates may hit the neighbour's zone, so a match with one candidate is
    // enough.
    for (const auto &candidate : candidates) {
        if (isEquivalentTimeZone(QTimeZone(candidate), tz, reference)) {
            return true;
        }
    }
    // Without a zone from the coordinates and without candidates, nothing contradicts tz.
    return candidates.isEmpty() && !z.isValid();
}
} // namespace Tavimo::KnowledgeDb
