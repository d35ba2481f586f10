#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QStringView>
#include <QTimeZone>

namespace LingwaLocale {
class Terrano;
}

namespace Tavimo {
namespace KnowledgeDb {

/** The zone of a place from its coordinate, country (two letters) and region
 *  (the part of the subdivision code after the hyphen); possibly invalid. */
TAVIMO_EXPORT QTimeZone timezoneForLocation(float lat, float lon, QStringView country, QStringView region);
/** Whether @p tz can be the zone of such a place. */
TAVIMO_EXPORT bool isPlausibleTimeZone(
    const QTimeZone &tz, float lat, float lon, QStringView country, QStringView region);

namespace Internal {
/** Invalid for a null or empty id. */
TAVIMO_TEST_EXPORT QTimeZone timeZoneFromIanaId(const char *id);
/** The country's zones; of several, only those that belong to the country itself. */
TAVIMO_TEST_EXPORT QList<QByteArray> timezoneIdsForCountry(const LingwaLocale::Terrano &country);
/** Same offset now and the same next two transitions. */
TAVIMO_TEST_EXPORT bool isEquivalentTimeZone(const QTimeZone &lhs, const QTimeZone &rhs);
/** As above, relative to @p reference instead of now. */
TAVIMO_TEST_EXPORT bool isEquivalentTimeZone(const QTimeZone &lhs, const QTimeZone &rhs, const QDateTime &reference);
/** timezoneForLocation and isPlausibleTimeZone comparing zones at @p reference instead of now. */
TAVIMO_TEST_EXPORT QTimeZone timezoneForLocation(
    float lat, float lon, QStringView country, QStringView region, const QDateTime &reference);
TAVIMO_TEST_EXPORT bool isPlausibleTimeZone(
    const QTimeZone &tz, float lat, float lon, QStringView country, QStringView region, const QDateTime &reference);
} // namespace Internal
} // namespace KnowledgeDb
} // namespace Tavimo
