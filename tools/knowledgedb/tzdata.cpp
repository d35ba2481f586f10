/*
 * Loads the tile map of tz-lookup and the two zone tables of tzdata, then finds the zone of a
 * position. The constructor fills all members and ends the run on an unexpected layout, so
 * zoneAt() works on complete data. Tiles and zone ids come from the same script and fit only each
 * other.
 */
#include "tzdata.h"
#include "sourcewriter.h"

#include <lingwalocale/tzlookup_p.h>

#include <QFile>
#include <QRegularExpression>

static QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QFile::ReadOnly)) {
        fail(u"cannot read "_s + path);
    }
    return f.readAll();
}

// zone.tab and zone1970.tab: countries, coordinates, zone, comment; '#' starts a comment line
static QList<QList<QByteArray>> readTab(const QString &path)
{
    QList<QList<QByteArray>> rows;
    for (const auto &line : readFile(path).split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const auto fields = line.split('\t');
        check(fields.size() >= 3, u"short line in "_s + path);
        rows.push_back(fields);
    }
    return rows;
}

TzData::TzData(const QString &tzLookupJs, const QString &zoneInfoDir)
{
    const auto js = QString::fromUtf8(readFile(tzLookupJs));
    static const QRegularExpression tilesRx(uR"re(var X="([#-Z]+)",T=\[([^\]]*)\])re"_s);
    const auto m = tilesRx.match(js);
    check(m.hasMatch(), u"unexpected layout of "_s + tzLookupJs);
    tiles = m.captured(1).toLatin1();
    for (const auto &id : m.captured(2).split(u',')) {
        // The length test also rejects a lone quote, which both starts and ends with one, and an
        // empty id.
        check(id.size() > 2 && id.startsWith(u'"') && id.endsWith(u'"'), u"unexpected zone id in tz-lookup"_s);
        tileIds.push_back(id.mid(1, id.size() - 2).toLatin1());
    }

    for (const auto &row : readTab(zoneInfoDir + "/zone.tab"_L1)) {
        // Here a zone has one country; zone1970.tab below lists several, separated by commas.
        zoneCountry.insert(row[2], QString::fromLatin1(row[0]));
    }
    for (const auto &row : readTab(zoneInfoDir + "/zone1970.tab"_L1)) {
        zoneCountries.push_back({ row[2], QString::fromLatin1(row[0]).split(u',') });
    }
}

QByteArray TzData::zoneAt(double lat, double lon) const
{
    // A negative index means no zone, returned as an empty id.
    const auto i
        = LingwaLocale::Internal::tzTileLookup(tiles.constData(), size_t(tiles.size()), int(tileIds.size()), lat, lon);
    return i < 0 ? QByteArray() : tileIds[i];
}
