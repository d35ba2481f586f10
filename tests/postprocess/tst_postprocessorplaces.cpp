/*
 * Feeds untidy stations, places, organisations, postal addresses and times to PostprocessorPlaces
 * and compares what comes back with written-out expectations. The tests are mostly table-driven:
 * Qt Test calls a _data function first, then runs the function of the same name once per row,
 * which builds model objects from the row, makes the call and compares. Two tests also go below
 * that layer, one to the regular expression made from an address format and one to AddressParser
 * itself. The default QLocale and the logging filter rules are process-wide state that two of the
 * tests change, so they are reset for what runs next.
 */
#include "postprocess/addressparser.h"
#include "postprocess/addressparser_p.h"
#include "postprocess/postprocessorplaces.h"

#include "model/busstation.h"
#include "model/lodgingbusiness.h"
#include "model/trainstation.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// As input, NaN is a coordinate that is not known; as expectation it says that the lookup must
// leave the coordinate unknown. NaN does not compare equal to itself, so such expectations go
// through isNear() and not through a plain comparison.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// coordinates from the knowledge db are single precision
bool isNear(double actual, double expected)
{
    // The first half accepts two unknown values. If just one side is NaN, the difference is NaN
    // too and the comparison with 0.001 is false, so a coordinate that was lost or invented fails.
    // The tolerance also suits expectations given to three decimals: 50.1069 passes against
    // 50.107.
    return (std::isnan(actual) && std::isnan(expected)) || std::abs(actual - expected) < 0.001;
}

// Postal code and locality default to null strings, so a test about countries passes one argument.
// A null country stands for an address without one.
PostalAddress makeAddress(const QString &country, const QString &postalCode = {}, const QString &locality = {})
{
    PostalAddress a;
    a.setAddressCountry(country);
    a.setPostalCode(postalCode);
    a.setAddressLocality(locality);
    return a;
}

// Same instant, time spec and zone: QDateTime's operator== compares the instant only.
bool isSameDateTime(const QDateTime &lhs, const QDateTime &rhs)
{
    // Two invalid values count as equal whatever their specs, which the row with an invalid
    // date-time needs; one invalid side is a mismatch. This comes first because the checks below
    // only mean something for valid values.
    if (!lhs.isValid() || !rhs.isValid()) {
        return lhs.isValid() == rhs.isValid();
    }
    // Comparing date and time catches equal instants shown on different clocks. Zone ids are
    // compared only for Qt::TimeZone, as a local time or a fixed offset has no named zone. Fixed
    // offsets are still told apart: for the same instant, another offset gives another clock time.
    return lhs == rhs && lhs.timeSpec() == rhs.timeSpec() && lhs.date() == rhs.date() && lhs.time() == rhs.time()
        && (lhs.timeSpec() != Qt::TimeZone || lhs.timeZone().id() == rhs.timeZone().id());
}
} // namespace

// Qt Test finds the private slots through the meta-object and treats cleanup() and names ending in
// _data specially. A column's name and type must agree with the QFETCH in the test, which is only
// checked when the test runs.
class PostprocessorPlacesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row as well as after each test without rows. testDefaultCountry()
    // replaces the default locale, and without this reset an address that has no country would be
    // read by the format of the last row's locale in later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Identifiers have the form prefix:code, and the prefix decides how the code is read. The rows
    // cover three outcomes: the station is found and gives coordinates and country, only the
    // country can be found, or the code gives nothing and the missing fields stay missing.
    void testStation_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("expectedLat");
        QTest::addColumn<double>("expectedLon");
        QTest::addColumn<QString>("expectedCountry");

        QTest::newRow("ibnr completes Frankfurt (Main) Hbf")
            << u"ibnr:8000105"_s << NaN << NaN << QString() << 50.107 << 8.663 << u"DE"_s;
        QTest::newRow("ibnr of a foreign station")
            << u"ibnr:8700014"_s << NaN << NaN << QString() << 48.880 << 2.355 << u"FR"_s;
        // 8099999 has the right form but belongs to no known station, so the coordinates stay NaN.
        // Its leading 80, shared with 8000105 above, is still enough for DE.
        QTest::newRow("ibnr unknown, country from the UIC code")
            << u"ibnr:8099999"_s << NaN << NaN << QString() << NaN << NaN << u"DE"_s;
        // These are the seven digits of 8000105 and one more. The country is withheld as well,
        // although the code still begins with 80: a code of the wrong length is not used in part.
        QTest::newRow("ibnr with check digit fits no row")
            << u"ibnr:80001055"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("ibnr not a number gives no hint")
            << u"ibnr:xx00105"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("uic Paris Nord") << u"uic:8727100"_s << NaN << NaN << QString() << 48.880 << 2.355 << u"FR"_s;
        QTest::newRow("uic with eight digits fits no row")
            << u"uic:87271000"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("sncf Paris Nord") << u"sncf:FRPNO"_s << NaN << NaN << QString() << 48.880 << 2.355 << u"FR"_s;
        // FRQQQ has the same form as FRPNO. Its first two letters give the country, while the
        // coordinates remain unknown.
        QTest::newRow("sncf unknown, country from the code")
            << u"sncf:FRQQQ"_s << NaN << NaN << QString() << NaN << NaN << u"FR"_s;
        QTest::newRow("sncf hint upper-cased") << u"sncf:chxyz"_s << NaN << NaN << QString() << NaN << NaN << u"CH"_s;
        QTest::newRow("benerail Bruxelles-Midi")
            << u"benerail:BEBMI"_s << NaN << NaN << QString() << 50.835 << 4.336 << u"BE"_s;
        QTest::newRow("vrfi three letters") << u"vrfi:HKI"_s << NaN << NaN << QString() << 60.172 << 24.941 << u"FI"_s;
        QTest::newRow("vrfi with umlaut") << u"vrfi:ÄHT"_s << NaN << NaN << QString() << 62.554 << 24.064 << u"FI"_s;
        // HK and HKI are different stations, about 0.58 degrees of latitude apart, so a short code
        // must not be matched as the beginning of a longer one.
        QTest::newRow("vrfi two letters") << u"vrfi:HK"_s << NaN << NaN << QString() << 60.753 << 24.920 << u"FI"_s;
        QTest::newRow("vrfi five letters fits no row")
            << u"vrfi:HKIXX"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("iata railway station Cologne")
            << u"iata:QKL"_s << NaN << NaN << QString() << 50.943 << 6.958 << u"DE"_s;
        // The airport's country is used, but its coordinates must not end up on a railway station.
        QTest::newRow("iata of an airport gives its country")
            << u"iata:LHR"_s << NaN << NaN << QString() << NaN << NaN << u"GB"_s;
        QTest::newRow("amtrak New York Penn")
            << u"amtrak:NYP"_s << NaN << NaN << QString() << 40.750 << -73.995 << u"US"_s;
        QTest::newRow("via Toronto Union") << u"via:TRTO"_s << NaN << NaN << QString() << 43.645 << -79.380 << u"CA"_s;
        QTest::newRow("uk London Kings Cross") << u"uk:KGX"_s << NaN << NaN << QString() << 51.531 << -0.123 << u"GB"_s;
        QTest::newRow("ir New Delhi") << u"ir:NDLS"_s << NaN << NaN << QString() << 28.642 << 77.220 << u"IN"_s;
        QTest::newRow("ir two letters") << u"ir:AA"_s << NaN << NaN << QString() << 27.172 << 80.861 << u"IN"_s;
        QTest::newRow("hu Budapest-Keleti")
            << u"hu:5510017"_s << NaN << NaN << QString() << 47.500 << 19.085 << u"HU"_s;
        // The code is read as a number, so 0005510017 and 5510017 are the same station.
        QTest::newRow("hu with leading zeros")
            << u"hu:0005510017"_s << NaN << NaN << QString() << 47.500 << 19.085 << u"HU"_s;
        // 5510017 + 2^24: its low 24 bits are Budapest-Keleti
        QTest::newRow("hu wider than 24 bits is no station")
            << u"hu:22287233"_s << NaN << NaN << QString() << NaN << NaN << QString();
        // 4300477313 is 5510017 + 2^32, so cutting the number to 32 bits would wrongly find
        // Budapest-Keleti.
        QTest::newRow("hu beyond 32 bits") << u"hu:4300477313"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("hu not a number") << u"hu:55100x7"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("hu negative") << u"hu:-5510017"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("prefix is case-sensitive")
            << u"IBNR:8000105"_s << NaN << NaN << QString() << NaN << NaN << QString();
        QTest::newRow("unknown prefix") << u"db:8000105"_s << NaN << NaN << QString() << NaN << NaN << QString();
        // The identifier leads to Frankfurt in DE, yet the given 52.525, 13.369 and FR win. The
        // lookup fills gaps and does not correct, even where the two disagree.
        QTest::newRow("known coordinates and country are kept")
            << u"ibnr:8000105"_s << 52.525 << 13.369 << u"FR"_s << 52.525 << 13.369 << u"FR"_s;
        // Coordinates and country are completed independently of each other. A country is present
        // here, so the station's DE is not used, and at is merely brought to upper case.
        QTest::newRow("known country kept, coordinates completed")
            << u"ibnr:8000105"_s << NaN << NaN << u"at"_s << 50.107 << 8.663 << u"AT"_s;
        QTest::newRow("known coordinates kept, country completed")
            << u"ibnr:8000105"_s << 52.525 << 13.369 << QString() << 52.525 << 13.369 << u"DE"_s;
    }
    void testStation()
    {
        QFETCH(QString, identifier);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, country);
        QFETCH(double, expectedLat);
        QFETCH(double, expectedLon);
        QFETCH(QString, expectedCountry);

        TrainStation station;
        station.setIdentifier(identifier);
        station.setGeo(GeoCoordinates(lat, lon));
        station.setAddress(makeAddress(country));

        const auto result = PostprocessorPlaces::normalizeStation(station);
        QVERIFY2(isNear(result.geo().latitude(), expectedLat), qPrintable(QString::number(result.geo().latitude())));
        QVERIFY2(isNear(result.geo().longitude(), expectedLon), qPrintable(QString::number(result.geo().longitude())));
        QCOMPARE(result.address().addressCountry(), expectedCountry);
        // The identifier is only input for the lookup. It must survive unchanged, also where no
        // station was found or the prefix was not recognised.
        QCOMPARE(result.identifier(), identifier);
    }

    void testStationKinds()
    {
        TrainStation train;
        train.setIdentifier(QString(u""_s));
        train.setName(u" Frankfurt  (Main)   Hbf "_s);
        const auto cleanTrain = PostprocessorPlaces::normalizeStation(train);
        // isNull() is stricter than a comparison with an empty string, because QString's
        // operator== treats null and empty as equal.
        QVERIFY(cleanTrain.identifier().isNull());
        QCOMPARE(cleanTrain.name(), u"Frankfurt (Main) Hbf"_s);

        BusStation bus;
        bus.setIdentifier(u"ibnr:8000105"_s);
        const auto cleanBus = PostprocessorPlaces::normalizeStation(bus);
        QCOMPARE(cleanBus.address().addressCountry(), u"DE"_s);
        // auto takes whatever type normalizeStation() returns, so this fails if a bus station
        // comes back as a base type or as another kind of station.
        QCOMPARE(QVariant::fromValue(cleanBus).metaType(), QMetaType::fromType<BusStation>());
    }

    void testPlaceFields_data()
    {
        QTest::addColumn<bool>("organization");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedTelephone");
        QTest::addColumn<QString>("expectedStreet");

        // normalizePlace() and normalizeOrganization() are separate entry points that must treat
        // these fields alike, so both get the same rows. addRow() formats the row name, and a
        // failure then shows which of the two broke.
        for (const bool org : { false, true }) {
            const char *kind = org ? "organisation: " : "place: ";
            // The name passes through two steps: the entities become é and &, then the line break
            // and the runs of spaces shrink to single spaces and the ends are trimmed. Telephone
            // and street check the white space part with a tab and a line break.
            QTest::addRow("%sentities resolved, white space simplified", kind)
                << org << u"  Caf&eacute;\n &amp;  Bar "_s << u" +49  30\t1234 "_s << u" Unter  den\nLinden 1 "_s
                << u"Café & Bar"_s << u"+49 30 1234"_s << u"Unter den Linden 1"_s;
            QTest::addRow("%sabsent fields stay absent", kind)
                << org << QString() << QString() << QString() << QString() << QString() << QString();
        }
    }
    void testPlaceFields()
    {
        QFETCH(bool, organization);
        QFETCH(QString, name);
        QFETCH(QString, telephone);
        QFETCH(QString, street);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedTelephone);
        QFETCH(QString, expectedStreet);

        PostalAddress address;
        address.setStreetAddress(street);
        // The parameter is generic because the two branches return different types. A failing
        // QCOMPARE leaves only the lambda, which is enough here as check() is the last call in
        // either branch.
        auto check = [&](const auto &result) {
            QCOMPARE(result.name(), expectedName);
            // The comparison above does not tell null from empty, so absence is compared
            // separately: a field that was never set must not turn into an empty string.
            QCOMPARE(result.name().isNull(), expectedName.isNull());
            QCOMPARE(result.telephone(), expectedTelephone);
            QCOMPARE(result.telephone().isNull(), expectedTelephone.isNull());
            QCOMPARE(result.address().streetAddress(), expectedStreet);
            QCOMPARE(result.address().streetAddress().isNull(), expectedStreet.isNull());
        };
        if (organization) {
            LodgingBusiness hotel;
            hotel.setName(name);
            hotel.setTelephone(telephone);
            hotel.setAddress(address);
            check(PostprocessorPlaces::normalizeOrganization(hotel));
        } else {
            Place place;
            place.setName(name);
            place.setTelephone(telephone);
            place.setAddress(address);
            check(PostprocessorPlaces::normalizePlace(place));
        }
    }

    void testAddressCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("expected");

        QTest::newRow("alpha-3 code") << u"deu"_s << NaN << NaN << u"DE"_s;
        QTest::newRow("upper-case alpha-3 code") << u"FRA"_s << NaN << NaN << u"FR"_s;
        QTest::newRow("English name") << u"Germany"_s << NaN << NaN << u"DE"_s;
        QTest::newRow("name with surrounding space") << u"  Germany "_s << NaN << NaN << u"DE"_s;
        QTest::newRow("two letters upper-cased") << u"de"_s << NaN << NaN << u"DE"_s;
        QTest::newRow("two letters after simplifying") << u" de "_s << NaN << NaN << u"DE"_s;
        // Text of three letters that is no known code comes back exactly as given, not
        // upper-cased. It counts as unresolved, so with coordinates, as in the row for Paris
        // below, it is replaced.
        QTest::newRow("unknown three letters unchanged") << u"xqz"_s << NaN << NaN << u"xqz"_s;
        QTest::newRow("unknown name unchanged") << u"Atlantis"_s << NaN << NaN << u"Atlantis"_s;
        QTest::newRow("unknown three letters replaced from coordinates") << u"xqz"_s << 48.8566 << 2.3522 << u"FR"_s;
        QTest::newRow("missing country from coordinates") << QString() << 52.52 << 13.40 << u"DE"_s;
        QTest::newRow("known code beats coordinates") << u"at"_s << 52.52 << 13.40 << u"AT"_s;
        // Two letters already count as a country code, known or not. So qq becomes QQ and stays,
        // although 52.52, 13.40 would give DE; compare xqz above, which does give way to the
        // coordinates.
        QTest::newRow("unknown two letters are not replaced") << u"qq"_s << 52.52 << 13.40 << u"QQ"_s;
        QTest::newRow("coordinates in the sea") << QString() << 0.0 << -30.0 << QString();
    }
    void testAddressCountry()
    {
        QFETCH(QString, country);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, expected);

        const auto result = PostprocessorPlaces::normalizeAddress(makeAddress(country), GeoCoordinates(lat, lon));
        QCOMPARE(result.addressCountry(), expected);
    }

    // Two things are covered: splitting a missing postal code off the locality by the country's
    // address format, and removing an already known postal code from the locality. The second does
    // not need a format that can be split, as the GB and QQ rows with a postal code show.
    void testPostalCodeSplit_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<QString>("locality");
        QTest::addColumn<QString>("expectedPostalCode");
        QTest::addColumn<QString>("expectedLocality");

        QTest::newRow("DE postal code before the locality")
            << u"DE"_s << QString() << u"10115 Berlin"_s << u"10115"_s << u"Berlin"_s;
        QTest::newRow("DE locality with spaces")
            << u"DE"_s << QString() << u"60329 Frankfurt am Main"_s << u"60329"_s << u"Frankfurt am Main"_s;
        QTest::newRow("DE known postal code after the locality")
            << u"DE"_s << u"10115"_s << u"Berlin 10115"_s << u"10115"_s << u"Berlin"_s;
        QTest::newRow("DE known postal code before the locality")
            << u"DE"_s << u"10115"_s << u"10115 Berlin"_s << u"10115"_s << u"Berlin"_s;
        // Four digits are enough for AT further down but not for DE, so the form of the postal
        // code depends on the country and nothing is moved here.
        QTest::newRow("DE postal code of the wrong form")
            << u"DE"_s << QString() << u"1011 Berlin"_s << QString() << u"1011 Berlin"_s;
        // A split needs both parts. A bare number stays in the locality instead of leaving that
        // field empty.
        QTest::newRow("DE postal code alone") << u"DE"_s << QString() << u"10115"_s << QString() << u"10115"_s;
        QTest::newRow("DE locality alone") << u"DE"_s << QString() << u"Berlin"_s << QString() << u"Berlin"_s;
        // 10115 in the text contradicts the known 10117. The field keeps its value and the text
        // stays whole, so neither number is lost.
        QTest::newRow("DE other postal code kept apart")
            << u"DE"_s << u"10117"_s << u"10115 Berlin"_s << u"10117"_s << u"10115 Berlin"_s;
        QTest::newRow("lower-case country") << u"de"_s << QString() << u"10115 Berlin"_s << u"10115"_s << u"Berlin"_s;
        // CH- is literal text of the format: it has to be there for a match but ends up in neither
        // field. Without it, as in the next row, the text does not fit and is left alone.
        QTest::newRow("CH with its country prefix")
            << u"CH"_s << QString() << u"CH-8001 Zürich"_s << u"8001"_s << u"Zürich"_s;
        QTest::newRow("CH without the prefix")
            << u"CH"_s << QString() << u"8001 Zürich"_s << QString() << u"8001 Zürich"_s;
        QTest::newRow("AT") << u"AT"_s << QString() << u"1010 Wien"_s << u"1010"_s << u"Wien"_s;
        QTest::newRow("FR") << u"FR"_s << QString() << u"75010 Paris"_s << u"75010"_s << u"Paris"_s;
        QTest::newRow("NL postal code with letters")
            << u"NL"_s << QString() << u"1012 AB Amsterdam"_s << u"1012 AB"_s << u"Amsterdam"_s;
        QTest::newRow("PL postal code with hyphen")
            << u"PL"_s << QString() << u"00-950 Warszawa"_s << u"00-950"_s << u"Warszawa"_s;
        // The format has no line that holds just postal code and locality, so there is nothing to
        // split by. The next row differs only in that the code is known, and then it can be
        // removed.
        QTest::newRow("GB postal code on its own line is not split")
            << u"GB"_s << QString() << u"London SW1A 1AA"_s << QString() << u"London SW1A 1AA"_s;
        QTest::newRow("GB known postal code still removed")
            << u"GB"_s << u"SW1A 1AA"_s << u"London SW1A 1AA"_s << u"SW1A 1AA"_s << u"London"_s;
        QTest::newRow("US line with region is not split")
            << u"US"_s << QString() << u"New York, NY 10001"_s << QString() << u"New York, NY 10001"_s;
        QTest::newRow("unknown country") << u"QQ"_s << QString() << u"10115 Berlin"_s << QString() << u"10115 Berlin"_s;
        QTest::newRow("empty locality") << u"DE"_s << u"10115"_s << QString() << u"10115"_s << QString();
        // Cutting 750 out of 75008 would leave a damaged number, so a known postal code is removed
        // only where it stands as a word of its own. The next row checks the same with a letter in
        // front.
        QTest::newRow("known postal code inside a longer number is kept")
            << u"FR"_s << u"750"_s << u"Paris 75008"_s << u"750"_s << u"Paris 75008"_s;
        QTest::newRow("known postal code ending a longer word is kept")
            << u"QQ"_s << u"123"_s << u"Town A123"_s << u"123"_s << u"Town A123"_s;
        // The search must not stop at the first hit. 123 occurs first inside 1234, which has to
        // stay, and then on its own at the end, which is removed together with the space before
        // it.
        QTest::newRow("known postal code as a word and inside a number")
            << u"QQ"_s << u"123"_s << u"1234 Town 123"_s << u"123"_s << u"1234 Town"_s;
        QTest::newRow("known postal code with a hyphen after the locality")
            << u"PL"_s << u"00-950"_s << u"Warszawa 00-950"_s << u"00-950"_s << u"Warszawa"_s;
    }
    void testPostalCodeSplit()
    {
        QFETCH(QString, country);
        QFETCH(QString, postalCode);
        QFETCH(QString, locality);
        QFETCH(QString, expectedPostalCode);
        QFETCH(QString, expectedLocality);

        const auto result
            = PostprocessorPlaces::normalizeAddress(makeAddress(country, postalCode, locality), GeoCoordinates());
        QCOMPARE(result.postalCode(), expectedPostalCode);
        QCOMPARE(result.addressLocality(), expectedLocality);
    }

    // In these formats %Z is the postal code, %C the locality and %n a line break, while text
    // between the fields is literal. The pattern builder is called directly with made-up formats,
    // so the rows do not depend on the address data of a real country.
    void testPattern_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("postalCodePattern");
        QTest::addColumn<QString>("locality");
        QTest::addColumn<QString>("expectedPostalCode");
        QTest::addColumn<QString>("expectedLocality");

        // An unescaped dot would match the space in 10115 Berlin. Literal text has to be escaped,
        // so the expected outcome is no match and nothing captured.
        QTest::newRow("literal dot is no wildcard")
            << u"%Z.%C"_s << u"\\d{5}"_s << u"10115 Berlin"_s << QString() << QString();
        QTest::newRow("literal dot matches itself")
            << u"%Z.%C"_s << u"\\d{5}"_s << u"10115.Berlin"_s << u"10115"_s << u"Berlin"_s;
        // Left unescaped, the parenthesis would open a group that is never closed. The expression
        // would then be invalid and the isValid() check would fail.
        QTest::newRow("literal parenthesis is text")
            << u"%Z(%C"_s << u"\\d{5}"_s << u"10115(Berlin"_s << u"10115"_s << u"Berlin"_s;
        QTest::newRow("literal after the locality")
            << u"%C [%Z]"_s << u"\\d{5}"_s << u"Berlin [10115]"_s << u"10115"_s << u"Berlin"_s;
        QTest::newRow("locality first") << u"%C %Z"_s << u"\\d{5}"_s << u"Berlin 10115"_s << u"10115"_s << u"Berlin"_s;
        // Split at %n, the format has four lines: %N, then %A, then %Z %C, then %S. Only the third
        // holds both wanted fields, and the pattern must come from that line alone.
        QTest::newRow("line found among several")
            << u"%N%n%A%n%Z %C%n%S"_s << u"\\d{5}"_s << u"10115 Berlin"_s << u"10115"_s << u"Berlin"_s;
        // The text itself would fit %Z %C. The third field on the line is what rules a pattern
        // out, as with the region in the US row of the split test.
        QTest::newRow("no pattern for three fields on the line")
            << u"%Z %C %S"_s << u"\\d{5}"_s << u"10115 Berlin"_s << QString() << QString();
        QTest::newRow("no pattern for fields on separate lines")
            << u"%Z%n%C"_s << u"\\d{5}"_s << u"10115 Berlin"_s << QString() << QString();
        QTest::newRow("no pattern without a postal-code expression")
            << u"%Z %C"_s << QString() << u"10115 Berlin"_s << QString() << QString();
    }
    void testPattern()
    {
        QFETCH(QString, format);
        QFETCH(QString, postalCodePattern);
        QFETCH(QString, locality);
        QFETCH(QString, expectedPostalCode);
        QFETCH(QString, expectedLocality);

        const auto pattern = Internal::postalCodeLocalityPattern(Addrela::AddressFormat(format, postalCodePattern));
        const QRegularExpression re(pattern);
        // An empty pattern is a valid expression, so this check also passes for the rows where no
        // pattern is built.
        QVERIFY2(re.isValid(), qPrintable(pattern));
        const auto match = re.match(locality);
        // An empty pattern means that none could be built. It would match any text and has no
        // named groups, so it is judged as nothing captured. For a real pattern that does not
        // match, captured() returns a null string as well, and both cases can share the same
        // expectation.
        QCOMPARE(pattern.isEmpty() ? QString() : match.captured(u"postalCode"), expectedPostalCode);
        QCOMPARE(pattern.isEmpty() ? QString() : match.captured(u"locality"), expectedLocality);
    }

    // The address names no country, so the default locale has to supply the format. 10115 Berlin
    // fits the German one, cannot be split by the British one, and the C locale stands for no
    // country at all.
    void testDefaultCountry_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expectedPostalCode");
        QTest::addColumn<QString>("expectedLocality");

        QTest::newRow("format of the locale's country")
            << QLocale(QLocale::German, QLocale::Germany) << u"10115"_s << u"Berlin"_s;
        QTest::newRow("other format does not fit")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString() << u"10115 Berlin"_s;
        QTest::newRow("no country") << QLocale::c() << QString() << u"10115 Berlin"_s;
    }
    void testDefaultCountry()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expectedPostalCode);
        QFETCH(QString, expectedLocality);

        QLocale::setDefault(locale);
        const auto result
            = PostprocessorPlaces::normalizeAddress(makeAddress({}, {}, u"10115 Berlin"_s), GeoCoordinates());
        QCOMPARE(result.postalCode(), expectedPostalCode);
        QCOMPARE(result.addressLocality(), expectedLocality);

        // Here the default country is given to the parser directly, so the split must succeed in
        // all three rows, also under the British and the C locale. The country has to be set
        // before parse(), whose outcome result() then holds.
        AddressParser parser;
        parser.setDefaultCountry(u"DE"_s);
        parser.parse(makeAddress({}, {}, u"10115 Berlin"_s));
        QCOMPARE(parser.result().postalCode(), u"10115"_s);
    }

    void testTimeZone_data()
    {
        QTest::addColumn<QDateTime>("dt");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<bool>("clash");

        const QTimeZone berlin("Europe/Berlin");
        const QTimeZone newYork("America/New_York");
        const QDate winter(2026, 1, 15);
        const QDate summer(2026, 7, 15);
        const QTime t(10, 30);

        // A UTC value is a fixed instant, so the clock changes: 10:30 UTC in July is 12:30 in
        // Berlin, two hours ahead. In the January row below it is one hour, 11:30.
        QTest::newRow("UTC converted, same instant") << QDateTime(summer, t, Qt::UTC) << 52.525 << 13.369 << QString()
                                                     << QDateTime(summer, QTime(12, 30), berlin) << false;
        // QTimeZone("UTC") gives the time spec Qt::TimeZone, not Qt::UTC. It must still be
        // converted like UTC and not have its clock time kept, as happens for New York below.
        QTest::newRow("named UTC zone converted") << QDateTime(winter, t, QTimeZone("UTC")) << 52.525 << 13.369
                                                  << QString() << QDateTime(winter, QTime(11, 30), berlin) << false;
        // Local time stands for a time without a known zone. The clock is taken as right, so 10:30
        // stays 10:30 and only the zone is added.
        QTest::newRow("local time gets the zone, same clock")
            << QDateTime(summer, t) << 52.525 << 13.369 << QString() << QDateTime(summer, t, berlin) << false;
        QTest::newRow("zone from the country alone")
            << QDateTime(summer, t) << NaN << NaN << u"DE"_s << QDateTime(summer, t, berlin) << false;
        // 3600 seconds is Berlin's offset in January, so replacing the offset by the zone changes
        // neither the instant nor the clock time.
        QTest::newRow("fitting offset gets the zone") << QDateTime(winter, t, Qt::OffsetFromUTC, 3600) << 52.525
                                                      << 13.369 << QString() << QDateTime(winter, t, berlin) << false;
        // In July Berlin is 7200 seconds ahead of UTC, so an offset of 3600 contradicts the place.
        // The value is kept as it is, and the true in the last column makes the test expect a
        // debug message.
        QTest::newRow("clashing offset kept") << QDateTime(summer, t, Qt::OffsetFromUTC, 3600) << 52.525 << 13.369
                                              << QString() << QDateTime(summer, t, Qt::OffsetFromUTC, 3600) << true;
        QTest::newRow("plausible zone kept")
            << QDateTime(summer, t, berlin) << 52.525 << 13.369 << QString() << QDateTime(summer, t, berlin) << false;
        // The clock is kept and the zone is not, so the instant moves by six hours: 10:30 in New
        // York is 14:30 UTC, 10:30 in Berlin is 08:30 UTC.
        QTest::newRow("implausible zone replaced, same clock")
            << QDateTime(summer, t, newYork) << 52.525 << 13.369 << QString() << QDateTime(summer, t, berlin) << false;
        QTest::newRow("unknown place leaves local time")
            << QDateTime(summer, t) << NaN << NaN << QString() << QDateTime(summer, t) << false;
        QTest::newRow("unknown place leaves UTC")
            << QDateTime(summer, t, Qt::UTC) << NaN << NaN << QString() << QDateTime(summer, t, Qt::UTC) << false;
        QTest::newRow("invalid date-time unchanged")
            << QDateTime() << 52.525 << 13.369 << QString() << QDateTime() << false;
    }
    void testTimeZone()
    {
        QFETCH(QDateTime, dt);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, country);
        QFETCH(QDateTime, expected);
        QFETCH(bool, clash);

        // The message about a clash is a debug message of this category. If the category were off,
        // nothing would be printed and Qt Test would fail the row for an expected message that did
        // not arrive.
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.debug=true"_s);
        if (clash) {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^UTC offset clashes with expected timezone!"_s));
        }

        Place place;
        place.setGeo(GeoCoordinates(lat, lon));
        place.setAddress(makeAddress(country));
        const auto forPlace = PostprocessorPlaces::applyLocationTimeZone(dt, place);
        QVERIFY2(isSameDateTime(forPlace, expected),
            qPrintable(forPlace.toString(Qt::ISODate) + u' ' + QString::fromUtf8(forPlace.timeZone().id())));

        // One ignoreMessage() covers one message. The call for the organisation logs again, so it
        // needs its own.
        if (clash) {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^UTC offset clashes with expected timezone!"_s));
        }
        // The overload for organisations gets the same coordinates and address and has to reach
        // the same result as the one for places.
        LodgingBusiness hotel;
        hotel.setGeo(place.geo());
        hotel.setAddress(place.address());
        const auto forOrganization = PostprocessorPlaces::applyLocationTimeZone(dt, hotel);
        QVERIFY(isSameDateTime(forOrganization, expected));
        QLoggingCategory::setFilterRules(QString());
    }
};

// The tests need no windows, so a QCoreApplication is enough. The moc file has to be included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(PostprocessorPlacesTest)

#include "tst_postprocessorplaces.moc"
