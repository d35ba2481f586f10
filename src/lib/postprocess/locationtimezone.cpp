/*
 * Gives a date and time the zone of the place it belongs to, taking coordinates and address from a
 * Place or an Organization and asking the time zone database. The kind of time that comes in
 * decides whether the clock reading or the instant is kept.
 */
#include "postprocess/postprocessorplaces.h"

#include "engine/logging.h"
#include "knowledgedb/timezonedb.h"

#include <QTimeZone>

#include <cmath>

using namespace Tavimo;

static bool isUtc(const QTimeZone &tz)
{
    const auto id = tz.id();
    return id == "UTC" || id == "Etc/UTC";
}

static QDateTime applyTimeZone(QDateTime dt, const GeoCoordinates &geo, const PostalAddress &address)
{
    if (!dt.isValid()) {
        return dt;
    }
    const float lat = geo.isValid() ? float(geo.latitude()) : NAN;
    const float lon = geo.isValid() ? float(geo.longitude()) : NAN;
    const auto country = address.addressCountry();
    const auto region = address.addressRegion();

    if (dt.timeSpec() == Qt::TimeZone && !isUtc(dt.timeZone())) {
        if (KnowledgeDb::isPlausibleTimeZone(dt.timeZone(), lat, lon, country, region)) {
            return dt;
        }
        // the zone came from the document and contradicts the place: keep the clock time only
        dt = QDateTime(dt.date(), dt.time());
    }

    const auto tz = KnowledgeDb::timezoneForLocation(lat, lon, country, region);
    // When no zone is found, an implausible one dropped above is not restored.
    if (!tz.isValid()) {
        return dt;
    }

    // A matching offset or a zoneless time keeps its clock reading: 14:00 at UTC+2 in a place then
    // two hours ahead stays 14:00. UTC keeps the instant, so 12:00 UTC becomes 14:00 there. A
    // named zone gets here only when it is UTC.
    switch (dt.timeSpec()) {
    case Qt::OffsetFromUTC:
        if (tz.offsetFromUtc(dt) != dt.offsetFromUtc()) {
            qCDebug(Tavimo::logCategory) << "UTC offset clashes with expected timezone!" << dt << dt.offsetFromUtc()
                                         << tz.id() << tz.offsetFromUtc(dt);
            return dt;
        }
        dt.setTimeZone(tz);
        return dt;
    case Qt::LocalTime:
        dt.setTimeZone(tz);
        return dt;
    case Qt::UTC:
    case Qt::TimeZone:
        return dt.toTimeZone(tz);
    }
    return dt;
}

QDateTime PostprocessorPlaces::applyLocationTimeZone(const QDateTime &dt, const Place &place)
{
    return applyTimeZone(dt, place.geo(), place.address());
}

QDateTime PostprocessorPlaces::applyLocationTimeZone(const QDateTime &dt, const Organization &organization)
{
    return applyTimeZone(dt, organization.geo(), organization.address());
}
