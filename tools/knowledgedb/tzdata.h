#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

/** Zone data: the tz-lookup tiles and the tzdata zone tables. */
struct TzData
{
    TzData(const QString &tzLookupJs, const QString &zoneInfoDir);

    /** The zone at a coordinate, or empty. */
    QByteArray zoneAt(double lat, double lon) const;

    QByteArray tiles;
    QList<QByteArray> tileIds;
    /** zone.tab: each zone's one country. */
    QMap<QByteArray, QString> zoneCountry;
    /** zone1970.tab in file order: a zone and the countries using it. */
    QList<std::pair<QByteArray, QStringList>> zoneCountries;
};
