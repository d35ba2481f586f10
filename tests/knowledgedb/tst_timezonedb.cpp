/*
 * Checks how a time zone is chosen from a coordinate, a country and a region, and how zones are
 * judged plausible or equivalent. Most tests call the functions in Internal, which take a
 * reference time, and pass one of two fixed dates; a single test goes through the public function
 * that takes none. Zones are compared by IANA id, with an empty id standing for no answer. The
 * slots are independent of each other.
 */
#include <knowledgedb/timezonedb.h>

#include <lingwalocale/terrano.h>

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

// Zone comparisons look at the next transitions; pinned so that the results do
// not depend on the day the tests run.
static QDateTime summer2026()
{
    return QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
}
static QDateTime winter2026()
{
    // In January northern zones are on standard time with the change to DST still ahead, which is
    // what the Phoenix and Denver row needs.
    return QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
}

class TimeZoneDbTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testTimezoneForLocation_data()
    {
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QByteArray>("zone");

        QTest::newRow("DE Berlin") << 52.52f << 13.40f << u"DE"_s << QString() << QByteArray("Europe/Berlin");
        QTest::newRow("DE Frankfurt Hbf") << 50.107f << 8.663f << u"DE"_s << QString() << QByteArray("Europe/Berlin");
        QTest::newRow("FR Paris") << 48.86f << 2.35f << u"FR"_s << QString() << QByteArray("Europe/Paris");
        QTest::newRow("US New York") << 40.71f << -74.00f << u"US"_s << QString() << QByteArray("America/New_York");
        QTest::newRow("US Chicago") << 41.88f << -87.63f << u"US"_s << QString() << QByteArray("America/Chicago");
        QTest::newRow("US Los Angeles") << 34.05f << -118.24f << u"US"_s << QString()
                                        << QByteArray("America/Los_Angeles");
        QTest::newRow("US Phoenix") << 33.45f << -112.07f << u"US"_s << QString() << QByteArray("America/Phoenix");
        QTest::newRow("RU Moscow") << 55.75f << 37.62f << u"RU"_s << QString() << QByteArray("Europe/Moscow");
        QTest::newRow("RU Novosibirsk") << 55.03f << 82.92f << u"RU"_s << QString() << QByteArray("Asia/Novosibirsk");
        QTest::newRow("RU Vladivostok") << 43.12f << 131.89f << u"RU"_s << QString() << QByteArray("Asia/Vladivostok");
        QTest::newRow("RU Kaliningrad") << 54.71f << 20.51f << u"RU"_s << QString() << QByteArray("Europe/Kaliningrad");
        // The coordinate lies in France, but the given country is DE. Paris and Berlin time are
        // equivalent, so the zone of the given country is chosen over the one at the coordinate.
        QTest::newRow("across the border: Strasbourg given DE")
            << 48.58f << 7.75f << u"DE"_s << QString() << QByteArray("Europe/Berlin");
        QTest::newRow("across the border: Basel given DE")
            << 47.56f << 7.59f << u"DE"_s << QString() << QByteArray("Europe/Berlin");
        // Several US zones match Toronto's time, so the country cannot settle on one of them and
        // the zone at the coordinate is kept.
        QTest::newRow("across the border, several equivalent zones: Toronto given US")
            << 43.65f << -79.38f << u"US"_s << QString() << QByteArray("America/Toronto");
        // No zone of FR matches London time, so the coordinate wins over the country.
        QTest::newRow("across the border, no equivalent zone: Dover given FR")
            << 51.13f << 1.31f << u"FR"_s << QString() << QByteArray("Europe/London");
        QTest::newRow("border town on its own side: Kehl given DE")
            << 48.57f << 7.82f << u"DE"_s << QString() << QByteArray("Europe/Berlin");
        // NAN stands for a missing coordinate. The country is then enough if it has a single zone;
        // with several, as for US below, the result is invalid and not a guess.
        QTest::newRow("no coordinate, single-zone country")
            << NAN << NAN << u"FR"_s << QString() << QByteArray("Europe/Paris");
        QTest::newRow("no coordinate, several zones") << NAN << NAN << u"US"_s << QString() << QByteArray();
        // CA is a region of US here, and it narrows the country's many zones down to one.
        QTest::newRow("no coordinate, region decides")
            << NAN << NAN << u"US"_s << u"CA"_s << QByteArray("America/Los_Angeles");
        // An unknown region counts as not given. US is then ambiguous again, while DE in the next
        // row still resolves through its single zone.
        QTest::newRow("no coordinate, unknown region falls back") << NAN << NAN << u"US"_s << u"QQ"_s << QByteArray();
        QTest::newRow("no coordinate, unknown region, single-zone country")
            << NAN << NAN << u"DE"_s << u"QQ"_s << QByteArray("Europe/Berlin");
        QTest::newRow("no country, no region")
            << 52.52f << 13.40f << QString() << QString() << QByteArray("Europe/Berlin");
        QTest::newRow("nothing at all") << NAN << NAN << QString() << QString() << QByteArray();
        // Both numbers are ordinary floats but lie off the globe. They have to give an invalid
        // zone and not a lookup outside the zone data.
        QTest::newRow("out of range coordinate") << 123.0f << 500.0f << QString() << QString() << QByteArray();
    }
    void testTimezoneForLocation()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(QString, country);
        QFETCH(QString, region);
        QFETCH(QByteArray, zone);
        const auto tz = Internal::timezoneForLocation(lat, lon, country, region, summer2026());
        QCOMPARE(tz.id(), zone);
        // An invalid QTimeZone has an empty id, so rows without an answer expect an empty zone and
        // validity is checked along with it.
        QCOMPARE(tz.isValid(), !zone.isEmpty());
    }

    // The public function takes no reference time. Berlin is the only zone listed for DE, so the
    // result holds on whatever day the test runs.
    void testTimezoneForLocationNow()
    {
        QCOMPARE(timezoneForLocation(52.52f, 13.40f, u"DE", {}).id(), QByteArray("Europe/Berlin"));
    }

    void testIsPlausibleTimeZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("plausible");

        QTest::newRow("the zone there") << QByteArray("Europe/Berlin") << 52.52f << 13.40f << u"DE"_s << true;
        // A zone need not be the one at the place: Paris is accepted for Berlin because their
        // clocks agree from the reference time on.
        QTest::newRow("an equivalent zone") << QByteArray("Europe/Paris") << 52.52f << 13.40f << u"DE"_s << true;
        QTest::newRow("another offset") << QByteArray("America/New_York") << 52.52f << 13.40f << u"DE"_s << false;
        // Without a coordinate, matching one of the country's zones is enough, even where the
        // country alone could not decide on a zone.
        QTest::newRow("one of the country's zones") << QByteArray("America/Chicago") << NAN << NAN << u"US"_s << true;
        QTest::newRow("none of the country's zones") << QByteArray("Asia/Tokyo") << NAN << NAN << u"US"_s << false;
        // With neither coordinate nor country there is nothing that contradicts the zone, so it
        // counts as plausible. A false result means a known conflict.
        QTest::newRow("nothing to compare with") << QByteArray("Asia/Tokyo") << NAN << NAN << QString() << true;
        QTest::newRow("coordinate zone differs, no candidates")
            << QByteArray("Asia/Tokyo") << 52.52f << 13.40f << QString() << false;
    }
    void testIsPlausibleTimeZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(QString, country);
        QFETCH(bool, plausible);
        QCOMPARE(Internal::isPlausibleTimeZone(QTimeZone(zone), lat, lon, country, {}, summer2026()), plausible);
    }

    void testIsEquivalentTimeZone_data()
    {
        QTest::addColumn<QByteArray>("lhs");
        QTest::addColumn<QByteArray>("rhs");
        QTest::addColumn<QDateTime>("reference");
        QTest::addColumn<bool>("equivalent");

        QTest::newRow("same zone") << QByteArray("Europe/Berlin") << QByteArray("Europe/Berlin") << summer2026()
                                   << true;
        QTest::newRow("differed only in the past")
            << QByteArray("Europe/Berlin") << QByteArray("Europe/Paris") << summer2026() << true;
        QTest::newRow("different offset")
            << QByteArray("Europe/Berlin") << QByteArray("Europe/London") << summer2026() << false;
        // Both zones are at UTC-7 in January, but Denver moves to UTC-6 in March. Comparing the
        // offset at the reference time alone would wrongly call them equivalent.
        QTest::newRow("same offset in winter, DST only in one")
            << QByteArray("America/Phoenix") << QByteArray("America/Denver") << winter2026() << false;
        QTest::newRow("neither has transitions ahead")
            << QByteArray("Europe/Moscow") << QByteArray("Europe/Simferopol") << summer2026() << true;
        // Both zones stay at UTC+3. A transition that is listed for one of them but changes
        // nothing must not make them differ.
        QTest::newRow("no transitions ahead, one with an end-of-data marker")
            << QByteArray("Europe/Moscow") << QByteArray("Europe/Minsk") << summer2026() << true;
        QTest::newRow("invalid zone") << QByteArray("Europe/Berlin") << QByteArray() << summer2026() << false;
    }
    void testIsEquivalentTimeZone()
    {
        QFETCH(QByteArray, lhs);
        QFETCH(QByteArray, rhs);
        QFETCH(QDateTime, reference);
        QFETCH(bool, equivalent);
        // An empty id becomes a default-constructed, invalid zone here, so the row does not depend
        // on how the QTimeZone constructor treats an empty id.
        const QTimeZone a = lhs.isEmpty() ? QTimeZone() : QTimeZone(lhs);
        const QTimeZone b = rhs.isEmpty() ? QTimeZone() : QTimeZone(rhs);
        QCOMPARE(Internal::isEquivalentTimeZone(a, b, reference), equivalent);
        // Equivalence has to be symmetric, so the pair is also checked with its arguments swapped.
        QCOMPARE(Internal::isEquivalentTimeZone(b, a, reference), equivalent);
    }

    void testTimezoneIdsForCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QList<QByteArray>>("zones");

        // Europe/Zurich is listed for DE (Büsingen) but belongs to CH
        QTest::newRow("DE keeps its own zone") << u"DE"_s << QList<QByteArray> { "Europe/Berlin" };
        // Europe/Berlin is shared with DE, yet it stays in the list because DK would otherwise be
        // left without a zone.
        QTest::newRow("single shared zone kept") << u"DK"_s << QList<QByteArray> { "Europe/Berlin" };
        QTest::newRow("unknown country") << u"QQ"_s << QList<QByteArray> {};
    }
    void testTimezoneIdsForCountry()
    {
        QFETCH(QString, country);
        QFETCH(QList<QByteArray>, zones);
        QCOMPARE(Internal::timezoneIdsForCountry(LingwaLocale::Terrano::fromAlpha2(country)), zones);
    }

    // Null and empty ids both have to give an invalid zone, so callers can pass on an id that is
    // not set.
    void testTimeZoneFromIanaId()
    {
        QVERIFY(!Internal::timeZoneFromIanaId(nullptr).isValid());
        QVERIFY(!Internal::timeZoneFromIanaId("").isValid());
        QCOMPARE(Internal::timeZoneFromIanaId("Europe/Berlin").id(), QByteArray("Europe/Berlin"));
    }
};

QTEST_GUILESS_MAIN(TimeZoneDbTest)

#include "tst_timezonedb.moc"
