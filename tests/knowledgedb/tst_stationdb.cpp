/*
 * Checks the country, power plug and station lookups against known records. Most tests are QTest
 * pairs in which a _data slot fills rows and the slot of the same name runs once per row. Station
 * rows carry the lookup itself as a callable, so one test body serves many kinds of identifier.
 * The last tests go below the public functions to the index arrays in Internal, checking that
 * identifiers of one station share a row and that keys ascend. The slots share no state and can
 * run in any order.
 */
#include <knowledgedb/countrydb.h>
#include <knowledgedb/stationdb.h>
#include <knowledgedb/tables_p.h>

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

using StationLookup = std::function<Station()>;
// QTest::addColumn accepts a column type only if it is declared as a metatype, and std::function
// is not one by itself.
Q_DECLARE_METATYPE(StationLookup)

class StationDbTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testCountry_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<DrivingSide>("side");
        QTest::addColumn<PowerPlugTypes>("plugs");

        QTest::newRow("DE") << u"DE"_s << DrivingSide::Right << PowerPlugTypes(TypeC | TypeF);
        // QTest checks that a streamed value has exactly the type of its column. A bare TypeG
        // would be an enumerator and not a PowerPlugTypes, so even single types are wrapped.
        QTest::newRow("GB") << u"GB"_s << DrivingSide::Left << PowerPlugTypes(TypeG);
        QTest::newRow("US") << u"US"_s << DrivingSide::Right << PowerPlugTypes(TypeA | TypeB);
        QTest::newRow("CH") << u"CH"_s << DrivingSide::Right << PowerPlugTypes(TypeC | TypeJ);
        QTest::newRow("JP") << u"JP"_s << DrivingSide::Left << PowerPlugTypes(TypeA | TypeB);
        QTest::newRow("IN") << u"IN"_s << DrivingSide::Left << PowerPlugTypes(TypeC | TypeD | TypeM);
    }
    void testCountry()
    {
        QFETCH(QString, id);
        QFETCH(DrivingSide, side);
        QFETCH(PowerPlugTypes, plugs);
        const auto c = countryForId(CountryId(id));
        // The id tells a found record from a miss, since a miss carries an invalid id (see
        // testUnknownCountry).
        QCOMPARE(c.id, CountryId(id));
        QCOMPARE(c.drivingSide, side);
        QCOMPARE(c.powerPlugTypes, plugs);
    }

    void testUnknownCountry_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("not a country") << u"QQ"_s;
        // Lower case must miss even though DE is a listed country; the lookup is not expected to
        // fold case.
        QTest::newRow("malformed") << u"de"_s;
        QTest::newRow("empty") << QString();
    }
    // A miss is reported through the returned record and not as an error: invalid id, unknown
    // driving side, no plugs. Callers have to test the id before they use the other fields.
    void testUnknownCountry()
    {
        QFETCH(QString, id);
        const auto c = countryForId(CountryId(id));
        QVERIFY(!c.id.isValid());
        QCOMPARE(c.drivingSide, DrivingSide::Unknown);
        QCOMPARE(c.powerPlugTypes, PowerPlugTypes());
    }

    void testUicCountryCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("country");

        QTest::newRow("80 DE") << 80 << u"DE"_s;
        // The lowest and highest codes sit at the two ends of the table, where an off-by-one in
        // the lookup would show first.
        QTest::newRow("first row 10 FI") << 10 << u"FI"_s;
        QTest::newRow("last row 99 IQ") << 99 << u"IQ"_s;
        // Codes 44, 49 and 50 all lead to BA, so the mapping is many-to-one and cannot be reversed
        // into one code per country.
        QTest::newRow("44 BA") << 44 << u"BA"_s;
        QTest::newRow("49 BA") << 49 << u"BA"_s;
        QTest::newRow("50 BA") << 50 << u"BA"_s;
        QTest::newRow("70 GB") << 70 << u"GB"_s;
        QTest::newRow("87 FR") << 87 << u"FR"_s;
        QTest::newRow("gap 43") << 43 << QString();
        QTest::newRow("zero") << 0 << QString();
        QTest::newRow("beyond the table") << 100 << QString();
    }
    void testUicCountryCode()
    {
        QFETCH(int, code);
        QFETCH(QString, country);
        // The column holds int and is narrowed here, so row values have to stay within 0 to 65535.
        // A row with 65616 would wrap around and test code 80 instead.
        QCOMPARE(countryIdForUicCode(uint16_t(code)).toString(), country);
    }

    // An exact count, so adding or dropping a UIC code has to be matched here. The std::size_t
    // cast gives QCOMPARE two arguments of one type.
    void testUicCountryTableComplete() { QCOMPARE(Internal::uicCountryTableSize, std::size_t(66)); }

    // Columns three and four hold the two results for the same input: the given plugs that fit
    // none of the sockets, and the sockets reported as a problem for those plugs.
    void testPlugs_data()
    {
        QTest::addColumn<PowerPlugTypes>("plugs");
        QTest::addColumn<PowerPlugTypes>("sockets");
        QTest::addColumn<PowerPlugTypes>("failingPlugs");
        QTest::addColumn<PowerPlugTypes>("failingSockets");

        QTest::newRow("C|F into G") << PowerPlugTypes(TypeC | TypeF) << PowerPlugTypes(TypeG)
                                    << PowerPlugTypes(TypeC | TypeF) << PowerPlugTypes(TypeG);
        QTest::newRow("C|F into E") << PowerPlugTypes(TypeC | TypeF) << PowerPlugTypes(TypeE) << PowerPlugTypes()
                                    << PowerPlugTypes();
        QTest::newRow("A into B") << PowerPlugTypes(TypeA) << PowerPlugTypes(TypeB) << PowerPlugTypes()
                                  << PowerPlugTypes();
        // The reverse of the row above: A fits into B, but B does not fit into A. Compatibility
        // has a direction, so the order of the plug and socket arguments matters.
        QTest::newRow("B into A") << PowerPlugTypes(TypeB) << PowerPlugTypes(TypeA) << PowerPlugTypes(TypeB)
                                  << PowerPlugTypes(TypeA);
        // This row and the next differ only in K. Without K, socket G is reported; with K added,
        // nothing is, although G takes no F plug in either case. Changing the socket rule must
        // keep both results.
        QTest::newRow("F into E|F|G, K missing") << PowerPlugTypes(TypeF) << PowerPlugTypes(TypeE | TypeF | TypeG)
                                                 << PowerPlugTypes() << PowerPlugTypes(TypeG);
        QTest::newRow("F into E|F|K|G, all of F's sockets")
            << PowerPlugTypes(TypeF) << PowerPlugTypes(TypeE | TypeF | TypeK | TypeG) << PowerPlugTypes()
            << PowerPlugTypes();
        // F does not fit G, yet G stays out of the socket result because it is also among the
        // given plugs.
        QTest::newRow("a socket that is a given plug is not reported")
            << PowerPlugTypes(TypeF | TypeG) << PowerPlugTypes(TypeE | TypeG) << PowerPlugTypes() << PowerPlugTypes();
        // The sockets come from the country table, so this row also fails if the GB record changes
        // from TypeG.
        QTest::newRow("DE plugs in GB") << PowerPlugTypes(TypeC | TypeF) << countryForId(CountryId("GB")).powerPlugTypes
                                        << PowerPlugTypes(TypeC | TypeF) << PowerPlugTypes(TypeG);
        QTest::newRow("nothing given") << PowerPlugTypes() << PowerPlugTypes() << PowerPlugTypes() << PowerPlugTypes();
    }
    void testPlugs()
    {
        QFETCH(PowerPlugTypes, plugs);
        QFETCH(PowerPlugTypes, sockets);
        QFETCH(PowerPlugTypes, failingPlugs);
        QFETCH(PowerPlugTypes, failingSockets);
        QCOMPARE(incompatiblePowerPlugs(plugs, sockets), failingPlugs);
        QCOMPARE(incompatiblePowerSockets(plugs, sockets), failingSockets);
    }

    // Rows store a lambda that does the lookup, not its result. The call then happens inside
    // testStation, and a failure is reported under the name of its row.
    void testStation_data()
    {
        QTest::addColumn<StationLookup>("lookup");
        QTest::addColumn<QString>("country");
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");

        QTest::newRow("IBNR Frankfurt (Main) Hbf")
            << StationLookup([] { return stationForIbnr(IBNR(u"8000105"_s)); }) << u"DE"_s << 50.107f << 8.663f;
        // 80001055 is 8000105 with an eighth digit appended, and it has to find the same station
        // as the seven-digit form above.
        QTest::newRow("IBNR with check digit")
            << StationLookup([] { return stationForIbnr(IBNR(u"80001055"_s)); }) << u"DE"_s << 50.107f << 8.663f;
        QTest::newRow("UIC Frankfurt (Main) Hbf")
            << StationLookup([] { return stationForUic(UICStation(u"8000105"_s)); }) << u"DE"_s << 50.107f << 8.663f;
        // A second UIC number for the station of the row above, so several keys of the UIC index
        // may lead to one place.
        QTest::newRow("international UIC of Frankfurt (Main) Hbf")
            << StationLookup([] { return stationForUic(UICStation(u"8011068"_s)); }) << u"DE"_s << 50.107f << 8.663f;
        QTest::newRow("UIC Paris Nord") << StationLookup([] { return stationForUic(UICStation(u"8727100"_s)); })
                                        << u"FR"_s << 48.880f << 2.355f;
        // The IBNR 8700014 and the UIC number 8727100 differ for the same station, so the two
        // number systems need separate indexes even though they agree for 8000105.
        QTest::newRow("IBNR of a foreign station, Paris Nord")
            << StationLookup([] { return stationForIbnr(IBNR(u"8700014"_s)); }) << u"FR"_s << 48.880f << 2.355f;
        QTest::newRow("SNCF Paris Nord") << StationLookup([] {
            return stationForSncfStationId(SncfStationId(u"FRPNO"_s));
        }) << u"FR"_s << 48.880f << 2.355f;
        QTest::newRow("Benerail Bruxelles-Midi")
            << StationLookup([] { return stationForBenerailId(BenerailStationId(u"BEBMI"_s)); }) << u"BE"_s << 50.835f
            << 4.336f;
        QTest::newRow("VR Helsinki") << StationLookup([] { return stationForVRStationCode(VRStationCode(u"HKI"_s)); })
                                     << u"FI"_s << 60.172f << 24.941f;
        // Ä lies outside A to Z, so the way VR codes are turned into index keys has to cover it as
        // well.
        QTest::newRow("VR code with umlaut")
            << StationLookup([] { return stationForVRStationCode(VRStationCode(u"ÄHT"_s)); }) << u"FI"_s << 62.554f
            << 24.064f;
        // This longitude lies just west of zero. Losing the sign would shift it by 0.246 degrees,
        // well beyond the tolerance in testStation.
        QTest::newRow("UK London Kings Cross")
            << StationLookup([] { return stationForUkRailwayStationCode(UkRailwayStationCode(u"KGX"_s)); }) << u"GB"_s
            << 51.531f << -0.123f;
        QTest::newRow("IATA Cologne") << StationLookup([] { return stationForIataCode(IataCode(u"QKL"_s)); }) << u"DE"_s
                                      << 50.943f << 6.958f;
        QTest::newRow("Amtrak New York Penn")
            << StationLookup([] { return stationForAmtrakStationCode(AmtrakStationCode(u"NYP"_s)); }) << u"US"_s
            << 40.750f << -73.995f;
        QTest::newRow("VIA Toronto Union")
            << StationLookup([] { return stationForViaRailStationCode(ViaRailStationCode(u"TRTO"_s)); }) << u"CA"_s
            << 43.645f << -79.380f;
        QTest::newRow("Indian Railways New Delhi")
            << StationLookup([] { return stationForIndianRailwaysStationCode(u"NDLS"_s); }) << u"IN"_s << 28.642f
            << 77.220f;
        // Indian codes vary in length, two characters here against four in NDLS, and are passed as
        // plain strings and not as an identifier type.
        QTest::newRow("Indian Railways shortest code")
            << StationLookup([] { return stationForIndianRailwaysStationCode(u"AA"_s); }) << u"IN"_s << 27.172f
            << 80.861f;
        QTest::newRow("Hungarian Budapest-Keleti")
            << StationLookup([] { return stationForHungarianStationCode(HungarianStationCode(5510017)); }) << u"HU"_s
            << 47.500f << 19.085f;
    }
    void testStation()
    {
        QFETCH(StationLookup, lookup);
        QFETCH(QString, country);
        QFETCH(float, lat);
        QFETCH(float, lon);
        const auto s = lookup();
        QCOMPARE(s.country.toString(), country);
        QVERIFY(s.coordinate.isValid());
        // Expected positions are rounded to three decimals, so an exact comparison would fail. The
        // tolerance of 0.005 degrees is about 550 m in latitude; the message shows the value that
        // was found.
        QVERIFY2(std::abs(s.coordinate.latitude - lat) < 0.005f, qPrintable(QString::number(s.coordinate.latitude)));
        QVERIFY2(std::abs(s.coordinate.longitude - lon) < 0.005f, qPrintable(QString::number(s.coordinate.longitude)));
    }

    void testUnknownStation_data()
    {
        QTest::addColumn<StationLookup>("lookup");

        QTest::newRow("IBNR 0") << StationLookup([] { return stationForIbnr(IBNR()); });
        QTest::newRow("IBNR between records") << StationLookup([] {
            // a gap in the index, found in the index itself
            for (std::size_t i = 1; i < Internal::ibnrIndexSize; ++i) {
                // With neighbouring keys 10 and 12 the candidate 11 is below 12 and thus belongs
                // to no record. With 10 and 11 the candidate equals the next key and the search
                // moves on.
                const auto key = Internal::ibnrIndex[i - 1].key.value() + 1;
                if (key < Internal::ibnrIndex[i].key.value()) {
                    return stationForIbnr(IBNR(key));
                }
            }
            // Reached only if the index has no gap at all. Returning a station with a position and
            // a country makes testUnknownStation fail, so the row cannot pass without having
            // tested anything.
            return Station { Coordinate(0.0f, 0.0f), CountryId("DE"), 0 };
        });
        // The largest seven-digit number, meant to lie behind the last key; the lookup has to
        // report a miss there instead of reading past the index.
        QTest::newRow("IBNR beyond the last record")
            << StationLookup([] { return stationForIbnr(IBNR(u"9999999"_s)); });
        // Nine digits, one more than the longest accepted form above. It must miss and not be cut
        // down to 8000105.
        QTest::newRow("IBNR too wide") << StationLookup([] { return stationForIbnr(IBNR(u"800010555"_s)); });
        QTest::newRow("UIC of a non-number") << StationLookup([] { return stationForUic(UICStation(u"Frankfurt"_s)); });
        QTest::newRow("SNCF malformed") << StationLookup(
            [] { return stationForSncfStationId(SncfStationId(u"frpno"_s)); });
        QTest::newRow("VR unknown") << StationLookup([] { return stationForVRStationCode(VRStationCode(u"QQQ"_s)); });
        QTest::newRow("UK unknown") << StationLookup(
            [] { return stationForUkRailwayStationCode(UkRailwayStationCode(u"QQQ"_s)); });
        // LHR is a well-formed IATA code, but it belongs to an airport, and the station lookup
        // must not answer with airports.
        QTest::newRow("IATA of an airport only")
            << StationLookup([] { return stationForIataCode(IataCode(u"LHR"_s)); });
        QTest::newRow("Indian in lower case")
            << StationLookup([] { return stationForIndianRailwaysStationCode(u"ndls"_s); });
        // NDLS exists, so a comparison that stops after the length of the stored code would
        // wrongly match here.
        QTest::newRow("Indian code extended")
            << StationLookup([] { return stationForIndianRailwaysStationCode(u"NDLSX"_s); });
        QTest::newRow("Indian empty") << StationLookup([] { return stationForIndianRailwaysStationCode(QString()); });
        QTest::newRow("Hungarian 0") << StationLookup(
            [] { return stationForHungarianStationCode(HungarianStationCode(0)); });
    }
    // A miss has NaN in both halves of the coordinate and an invalid country. The halves are
    // checked separately so that a half-filled position fails too.
    void testUnknownStation()
    {
        QFETCH(StationLookup, lookup);
        const auto s = lookup();
        QVERIFY(std::isnan(s.coordinate.latitude));
        QVERIFY(std::isnan(s.coordinate.longitude));
        QVERIFY(!s.country.isValid());
    }

    // A found station may lack a position. The valid country is what sets it apart from a miss, so
    // an invalid coordinate alone does not mean that the code is unknown.
    void testStationWithoutPosition()
    {
        // known to VIA Rail by code and province only
        const auto s = stationForViaRailStationCode(ViaRailStationCode(u"ACTN"_s));
        QVERIFY(!s.coordinate.isValid());
        QCOMPARE(s.country.toString(), u"CA"_s);
    }

    // one physical station is one row, whichever of its identifiers finds it
    void testMergedStation()
    {
        // Returns the station table row an index entry points to, or -1 if the key has no entry.
        // Working on rows shows that two identifiers share one record, which equal coordinates
        // alone would not prove.
        const auto rowOf = [](const Internal::StationIndex24 *index, std::size_t size, uint32_t key) {
            const auto r = Internal::findRecord(
                index, index + size, key, [](const Internal::StationIndex24 &r) { return r.key.value(); });
            return r ? int(r->row.value()) : -1;
        };
        const auto row = rowOf(Internal::uicIndex, Internal::uicIndexSize, 8727100);
        // Without this check, keys missing from the indexes would give -1 on both sides and the
        // comparisons below would pass.
        QVERIFY(row >= 0);
        QCOMPARE(rowOf(Internal::ibnrIndex, Internal::ibnrIndexSize, 8700014), row);
        QCOMPARE(rowOf(Internal::sncfIndex, Internal::sncfIndexSize, SncfStationId(u"FRPNO"_s).value()), row);
        QCOMPARE(
            rowOf(Internal::benerailIndex, Internal::benerailIndexSize, BenerailStationId(u"FRPNO"_s).value()), row);

        const auto frankfurt = rowOf(Internal::ibnrIndex, Internal::ibnrIndexSize, 8000105);
        QCOMPARE(rowOf(Internal::uicIndex, Internal::uicIndexSize, 8000105), frankfurt);
        QCOMPARE(rowOf(Internal::vrIndex, Internal::vrIndexSize, VRStationCode(u"HKI"_s).value()),
            rowOf(Internal::uicIndex, Internal::uicIndexSize, 1000001));
    }

    void testIndexesSortedAndInRange()
    {
        // A failing QVERIFY returns from the lambda only, so the remaining indexes are still
        // checked while the failure stays recorded.
        const auto check24 = [](const Internal::StationIndex24 *index, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) {
                // The row is a position in the station table, so a value equal to the table size
                // would already be one past its end.
                QVERIFY(index[i].row.value() < Internal::stationTableSize);
                // Strict ordering rejects duplicates as well: keys 5 and 5 fail because 5 < 5 is
                // false. The test for i == 0 keeps the first entry from reading index[-1].
                QVERIFY(i == 0 || index[i - 1].key.value() < index[i].key.value());
            }
        };
        check24(Internal::ibnrIndex, Internal::ibnrIndexSize);
        check24(Internal::uicIndex, Internal::uicIndexSize);
        check24(Internal::sncfIndex, Internal::sncfIndexSize);
        check24(Internal::benerailIndex, Internal::benerailIndexSize);
        check24(Internal::vrIndex, Internal::vrIndexSize);
        check24(Internal::viaRailIndex, Internal::viaRailIndexSize);
        check24(Internal::hungarianIndex, Internal::hungarianIndexSize);
        // The 16-bit entries hold plain integers that are read without value(), hence a second
        // lambda.
        const auto check16 = [](const Internal::StationIndex16 *index, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) {
                QVERIFY(index[i].row < Internal::stationTableSize);
                QVERIFY(i == 0 || index[i - 1].key < index[i].key);
            }
        };
        check16(Internal::iataStationIndex, Internal::iataStationIndexSize);
        check16(Internal::amtrakIndex, Internal::amtrakIndexSize);
        check16(Internal::ukIndex, Internal::ukIndexSize);
        // Lower bounds and not exact counts: the data may grow, but an index that lost entries is
        // noticed.
        QVERIFY(Internal::ibnrIndexSize >= 19424);
        QVERIFY(Internal::ukIndexSize >= 2619);
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StationDbTest)

#include "tst_stationdb.moc"
