/*
 * Checks lookups of countries, subdivisions and time zones by code, name, coordinate and QLocale
 * territory. A failed lookup is expected to give an invalid object or a null zone id, whose codes
 * and lists read as empty, so negative rows compare against empty values. The zone tests chain two
 * lookups: a coordinate gives a zone id, which is passed on to get its country. The lookups are
 * static calls that need no setup here.
 */
#include <lingwalocale/terrano.h>
#include <lingwalocale/terranosubdivision.h>
#include <lingwalocale/terranozone.h>

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace LingwaLocale;

class LingwaLocaleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testCodes_data()
    {
        QTest::addColumn<QString>("alpha2");
        QTest::addColumn<QString>("alpha3");
        QTest::addColumn<QString>("name");

        QTest::newRow("DE") << u"DE"_s << u"DEU"_s << u"Germany"_s;
        QTest::newRow("GB") << u"GB"_s << u"GBR"_s << u"United Kingdom"_s;
        // AD and ZW are the first and last assigned alpha-2 codes in alphabetical order, where a
        // search that is off by one at either end would miss them.
        QTest::newRow("first row") << u"AD"_s << u"AND"_s << u"Andorra"_s;
        QTest::newRow("last row") << u"ZW"_s << u"ZWE"_s << u"Zimbabwe"_s;
    }
    void testCodes()
    {
        QFETCH(QString, alpha2);
        QFETCH(QString, alpha3);
        QFETCH(QString, name);
        // This alpha-2 result is the reference: alpha-3, lower case and name lookups below must
        // all arrive at an equal object.
        const auto c = Terrano::fromAlpha2(alpha2);
        QVERIFY(c.isValid());
        QCOMPARE(c.alpha2(), alpha2);
        QCOMPARE(c.alpha3(), alpha3);
        QCOMPARE(c.name(), name);
        QCOMPARE(Terrano::fromAlpha3(alpha3), c);
        QCOMPARE(Terrano::fromAlpha3(alpha3.toLower()), c);
        QCOMPARE(Terrano::fromAlpha2(alpha2.toLower()), c);
        QCOMPARE(Terrano::fromName(name), c);
    }

    void testInvalidCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("unassigned") << u"QQ"_s;
        QTest::newRow("digits") << u"12"_s;
        // Two UTF-16 units long, so it passes a plain length check and has to be rejected for its
        // letters.
        QTest::newRow("non-ASCII") << u"ÄÖ"_s;
        // Must not be cut down to DE or DEU, both of which are valid.
        QTest::newRow("four letters") << u"DEUT"_s;
    }
    void testInvalidCodes()
    {
        QFETCH(QString, code);
        const auto c = Terrano::fromAlpha2(code);
        QVERIFY(!c.isValid());
        // An invalid country can still be queried; its accessors return empty values.
        QVERIFY(c.alpha2().isEmpty());
        QVERIFY(c.timeZoneIds().isEmpty());
        QVERIFY(!Terrano::fromAlpha3(code).isValid());
    }

    void testFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("alpha2");

        QTest::newRow("English") << u"Germany"_s << u"DE"_s;
        QTest::newRow("German") << u"Deutschland"_s << u"DE"_s;
        QTest::newRow("French") << u"Allemagne"_s << u"DE"_s;
        QTest::newRow("case ignored") << u"GERMANY"_s << u"DE"_s;
        QTest::newRow("official name") << u"Federal Republic of Germany"_s << u"DE"_s;
        // The name without its umlaut must find the same country as the correct spelling in the
        // next row.
        QTest::newRow("diacritics ignored") << u"Osterreich"_s << u"AT"_s;
        QTest::newRow("with diacritics") << u"Österreich"_s << u"AT"_s;
        QTest::newRow("common name") << u"United States"_s << u"US"_s;
        QTest::newRow("Spanish") << u"España"_s << u"ES"_s;
        // White space at both ends is dropped and inner runs count as one space.
        QTest::newRow("extra white space") << u"  United   Kingdom "_s << u"GB"_s;
        QTest::newRow("unknown") << u"Atlantis"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void testFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, alpha2);
        QCOMPARE(Terrano::fromName(name).alpha2(), alpha2);
    }

    void testFromLocation_data()
    {
        // The columns are float, so the rows need the f suffix; a double literal would not match
        // the column type and QTest would stop there.
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<QString>("alpha2");

        QTest::newRow("Berlin") << 52.52f << 13.40f << u"DE"_s;
        QTest::newRow("Paris") << 48.86f << 2.35f << u"FR"_s;
        // Strasbourg and Kehl face each other across the Rhine, 0.07 degrees of longitude or about
        // 5 km apart, so the border must be resolved finer than that.
        QTest::newRow("Strasbourg") << 48.58f << 7.75f << u"FR"_s;
        QTest::newRow("Kehl") << 48.57f << 7.82f << u"DE"_s;
        QTest::newRow("New York") << 40.71f << -74.00f << u"US"_s;
        QTest::newRow("Moscow") << 55.75f << 37.62f << u"RU"_s;
        QTest::newRow("mid Atlantic") << 30.0f << -40.0f << QString();
        // Comparisons with NaN are false, so a check that merely rejects values below the minimum
        // or above the maximum would let it through.
        QTest::newRow("NaN") << NAN << NAN << QString();
        QTest::newRow("out of range") << 91.0f << 0.0f << QString();
    }
    void testFromLocation()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(QString, alpha2);
        QCOMPARE(Terrano::fromLocation(lat, lon).alpha2(), alpha2);
    }

    void testFromQLocale()
    {
        QCOMPARE(Terrano::fromQLocale(QLocale::Germany).alpha2(), u"DE"_s);
        QCOMPARE(Terrano::fromQLocale(QLocale::UnitedStates).alpha2(), u"US"_s);
        // AnyTerritory is a QLocale wildcard and stands for no country.
        QVERIFY(!Terrano::fromQLocale(QLocale::AnyTerritory).isValid());
    }

    void testCountryZones()
    {
        // Tested with contains() rather than against a full list, so further zones or another
        // order do not break it.
        const auto us = Terrano::fromAlpha2(u"US").timeZoneIds();
        QVERIFY(us.contains("America/New_York"));
        QVERIFY(us.contains("America/Los_Angeles"));
        QVERIFY(Terrano::fromAlpha2(u"DE").timeZoneIds().contains("Europe/Berlin"));
    }

    void testZone_data()
    {
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("country");

        QTest::newRow("Frankfurt") << 50.107f << 8.663f << QByteArray("Europe/Berlin") << u"DE"_s;
        // Büsingen is a German exclave surrounded by Switzerland with a zone of its own, so
        // neither the neighbouring zone nor CH may be returned.
        QTest::newRow("Büsingen") << 47.697f << 8.690f << QByteArray("Europe/Busingen") << u"DE"_s;
        QTest::newRow("Lyon") << 45.76f << 4.84f << QByteArray("Europe/Paris") << u"FR"_s;
        QTest::newRow("Denver") << 39.74f << -104.99f << QByteArray("America/Denver") << u"US"_s;
        QTest::newRow("Irkutsk") << 52.29f << 104.28f << QByteArray("Asia/Irkutsk") << u"RU"_s;
        QTest::newRow("west of Kaliningrad border, Poland")
            << 54.35f << 18.65f << QByteArray("Europe/Warsaw") << u"PL"_s;
        // Both coordinates are at their minimum, which must count as inside the range.
        QTest::newRow("south-west corner") << -90.0f << -180.0f << QByteArray("Antarctica/McMurdo") << u"AQ"_s;
    }
    void testZone()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(QByteArray, zone);
        QFETCH(QString, country);
        const auto id = TerranoZone::fromLocation(lat, lon);
        // A null id means no zone was found; it is checked first so that the comparisons below
        // work on a real string.
        QVERIFY(id);
        QCOMPARE(QByteArray(id), zone);
        QCOMPARE(TerranoZone::country(id).alpha2(), country);
    }

    void testZoneCountryUnknown()
    {
        QVERIFY(!TerranoZone::country(nullptr).isValid());
        QVERIFY(!TerranoZone::country("").isValid());
        // A real zone name, but one that belongs to no country.
        QVERIFY(!TerranoZone::country("Etc/GMT+3").isValid());
        QVERIFY(!TerranoZone::country("Nowhere/Nothing").isValid());
        // One NaN coordinate is enough to give no zone, even if the other is valid.
        QVERIFY(!TerranoZone::fromLocation(NAN, 10.0f));
    }

    // An empty zone cell means that no zones are expected, which goes with the invalid codes.
    void testSubdivision_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("zone");

        QTest::newRow("US-CA") << u"US-CA"_s << true << QByteArray("America/Los_Angeles");
        QTest::newRow("US-NY") << u"US-NY"_s << true << QByteArray("America/New_York");
        QTest::newRow("DE-BY") << u"DE-BY"_s << true << QByteArray("Europe/Berlin");
        QTest::newRow("lower case") << u"de-by"_s << true << QByteArray("Europe/Berlin");
        // Well formed but not assigned, whereas the two rows below have the wrong shape: no
        // subdivision part, and one longer than the three characters ISO 3166-2 allows.
        QTest::newRow("unknown") << u"DE-QQ"_s << false << QByteArray();
        QTest::newRow("country only") << u"DE"_s << false << QByteArray();
        QTest::newRow("too long") << u"DE-BAYERN"_s << false << QByteArray();
    }
    void testSubdivision()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QFETCH(QByteArray, zone);
        const auto s = TerranoSubdivision::fromCode(code);
        QCOMPARE(s.isValid(), valid);
        // The code comes back in upper case, so "de-by" must give "DE-BY", and an invalid
        // subdivision gives an empty string.
        QCOMPARE(s.code(), valid ? code.toUpper() : QString());
        if (zone.isEmpty()) {
            QVERIFY(s.timeZoneIds().isEmpty());
        } else {
            // Just the first zone is compared. value(0) returns an empty array for an empty list,
            // so a missing zone shows up as a failed comparison, where at(0) would break its
            // precondition.
            QCOMPARE(s.timeZoneIds().value(0), zone);
        }
    }

    // Indiana and Kentucky are split between two zones
    void testSubdivisionWithSeveralZones()
    {
        const auto ids = TerranoSubdivision::fromCode(u"US-IN").timeZoneIds();
        // Needed before the loop, which would check nothing if the list were empty.
        QVERIFY(ids.size() >= 2);
        for (const auto &id : ids) {
            // Leads back from zone to country, so a zone id that the country lookup does not know
            // fails as well.
            QCOMPARE(TerranoZone::country(id.constData()).alpha2(), u"US"_s);
        }
    }
};

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(LingwaLocaleTest)

#include "tst_lingwalocale.moc"
