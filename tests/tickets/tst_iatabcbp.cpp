/*
 * Builds boarding pass texts in memory and checks how they are read on two levels. The lower level
 * wraps a text in IataBcbp and reads raw fields section by section. The upper level hands the text
 * to IataBcbpParser::parse and inspects the flight or train reservations that come back, one per
 * leg in leg order. Most checks are driven by tables of rows, so a new case is usually a new row.
 * Sizes written inside the text decide where later legs and the security section begin, which is
 * why many rows vary sizes, leg counts and text length.
 */
#include "shared/boardingpasswriter.h"

#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "tickets/iata/iatabcbp.h"
#include "tickets/iata/iatabcbpparser.h"

#include <QMetaProperty>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::StringLiterals;

// Looks a field up by name through the meta object, so that a table row can name the accessor it
// wants as a string. T must be a gadget type with a staticMetaObject, and the name must match the
// declared property exactly.
template<typename T>
static QVariant readProperty(const T &gadget, const char *name)
{
    const auto &mo = T::staticMetaObject;
    const auto idx = mo.indexOfProperty(name);
    // An unknown name gives an invalid QVariant. The expected values in the table all carry a
    // type, even the empty strings, so a misspelled name makes its row fail instead of passing as
    // an empty field.
    if (idx < 0) {
        qWarning() << "no property" << name << "in" << mo.className();
        return {};
    }
    return mo.property(idx).readOnGadget(&gadget);
}

// Reads the properties for the sake of reading them and drops the values. What is tested is that
// the getters return at all on damaged or absent data.
template<typename T>
static void readAllProperties(const T &gadget)
{
    const auto &mo = T::staticMetaObject;
    // Starting at propertyOffset() limits the loop to properties declared by T itself and skips
    // those of a base class. A property added to a section later is covered without touching this
    // test.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        mo.property(i).readOnGadget(&gadget);
    }
}

// Every accessor of every leg, including legs the pass does not have.
static void readEverything(const IataBcbp &pass)
{
    // Sections are fetched without asking first whether they exist, because the accessors have to
    // cope with a pass that lacks them. The two has...() calls further down are made for the same
    // reason and their results are ignored.
    readAllProperties(pass.uniqueMandatorySection());
    readAllProperties(pass.uniqueConditionalSection());
    readAllProperties(pass.securitySection());
    pass.hasUniqueConditionalSection();
    pass.hasSecuritySection();
    // These functions take an argument and so are not reachable as properties, which means they
    // have to be called by hand. An empty QTime next to a valid date gives midnight, so the
    // context is a valid date and time.
    pass.uniqueConditionalSection().dateOfIssue(QDateTime({ 2024, 6, 1 }, {}));
    // A pass holds at most four legs, with indexes 0 to 3. Running from -1 to 5 therefore also
    // covers a negative index and two indexes past the end.
    for (int leg = -1; leg < 6; ++leg) {
        readAllProperties(pass.repeatedMandatorySection(leg));
        readAllProperties(pass.repeatedConditionalSection(leg));
        pass.repeatedMandatorySection(leg).dateOfFlight(QDateTime({ 2024, 6, 1 }, {}));
        pass.airlineUseSection(leg);
    }
    // Goes through the parser as well, since it combines fields of several sections and could
    // stumble over a value that the single getters tolerate.
    IataBcbpParser::parse(pass, QDateTime({ 2024, 6, 1 }, {}));
}

// Makes four connected legs whose values all depend on the index, so that reading from the wrong
// leg shows up as a wrong value. Leg 2, for example, goes from LHR to CDG with flight number 0102,
// document number 0000000003 and XXX as airline text.
static QList<BoardingPassLeg> fourLegs()
{
    QList<BoardingPassLeg> legs(4);
    // Five codes are needed for four legs, because codes[i + 1] is the destination of leg i and
    // the origin of the next one.
    const char *codes[] = { "FRA", "MUC", "LHR", "CDG", "AMS" };
    for (int i = 0; i < 4; ++i) {
        legs[i].from = QLatin1String(codes[i]);
        legs[i].to = QLatin1String(codes[i + 1]);
        legs[i].flightNumber = u"%1"_s.arg(100 + i, 4, 10, QLatin1Char('0'));
        legs[i].conditional = repeatedConditional(u"220"_s, u"000000000%1"_s.arg(i + 1));
        // The airline text grows by one character per leg, so the legs have different lengths.
        // Code that assumed a fixed distance between legs would find the first one and miss the
        // later ones.
        legs[i].airlineUse = QString(i + 1, QLatin1Char('X'));
    }
    return legs;
}

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is called
// first to fill the table, and the slot without the suffix then runs once per row, so the two
// names have to stay in step.
class IataBcbpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fields_data()
    {
        // QFETCH finds columns by name and type, so both must agree with the fetches in fields().
        // The expected value is a QVariant because the fields are partly numbers and partly
        // strings.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("leg");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");

        // A pass with one default leg and no optional sections. The values expected from it below,
        // such as LH or day 123, are the defaults of BoardingPassLeg, so changing those defaults
        // breaks these rows.
        const auto bare = boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() });
        QTest::newRow("format code") << bare << u"unique"_s << 0 << u"formatCode"_s << QVariant(u"M"_s);
        QTest::newRow("number of legs") << bare << u"unique"_s << 0 << u"numberOfLegs"_s << QVariant(1);
        QTest::newRow("passenger name trimmed")
            << bare << u"unique"_s << 0 << u"passengerName"_s << QVariant(u"DOE/JOHN"_s);
        QTest::newRow("electronic ticket")
            << bare << u"unique"_s << 0 << u"electronicTicketIndicator"_s << QVariant(u"E"_s);
        QTest::newRow("booking reference")
            << bare << u"leg"_s << 0 << u"operatingCarrierPNRCode"_s << QVariant(u"ABC123"_s);
        QTest::newRow("from") << bare << u"leg"_s << 0 << u"fromCityAirportCode"_s << QVariant(u"FRA"_s);
        QTest::newRow("to") << bare << u"leg"_s << 0 << u"toCityAirportCode"_s << QVariant(u"LHR"_s);
        QTest::newRow("carrier") << bare << u"leg"_s << 0 << u"operatingCarrierDesignator"_s << QVariant(u"LH"_s);
        // Leading zeros are kept on this level, here and in the seat and sequence number. Removing
        // them is left to the parser, which strippedZeros() checks.
        QTest::newRow("flight number") << bare << u"leg"_s << 0 << u"flightNumber"_s << QVariant(u"0902"_s);
        QTest::newRow("day of flight") << bare << u"leg"_s << 0 << u"dayOfFlight"_s << QVariant(123);
        QTest::newRow("compartment") << bare << u"leg"_s << 0 << u"compartmentCode"_s << QVariant(u"Y"_s);
        QTest::newRow("seat") << bare << u"leg"_s << 0 << u"seatNumber"_s << QVariant(u"012A"_s);
        QTest::newRow("sequence") << bare << u"leg"_s << 0 << u"checkinSequenceNumber"_s << QVariant(u"00007"_s);
        QTest::newRow("status") << bare << u"leg"_s << 0 << u"passengerStatus"_s << QVariant(u"1"_s);
        QTest::newRow("no variable field") << bare << u"leg"_s << 0 << u"variableFieldSize"_s << QVariant(0);
        // Reading a section that is absent gives zero for numbers and an empty string for text,
        // with no error to catch. Callers who need to tell absent from empty have to ask
        // hasUniqueConditionalSection().
        QTest::newRow("no conditional section: empty version")
            << bare << u"uniqueConditional"_s << 0 << u"version"_s << QVariant(0);
        QTest::newRow("no conditional section: null issuer")
            << bare << u"uniqueConditional"_s << 0 << u"airlineDesignatorOfBoardingPassIssuer"_s << QVariant(QString());

        BoardingPassLeg leg;
        leg.conditional = repeatedConditional();
        leg.airlineUse = u"SEAT MAP 12"_s;
        // Has all the optional parts at once. In the variable field of the leg come first the
        // unique conditional section, then the repeated one, then the airline's own text; the
        // security section follows after the leg.
        const auto full = boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(), securitySection(u"SIGNATURE"_s));
        // The three terms are the lengths of the unique conditional section, the repeated one and
        // the text SEAT MAP 12. Their sum is 83, written as 53 in the pass, so reading it as
        // decimal would give 53 and fail.
        QTest::newRow("variable field size is hexadecimal")
            << full << u"leg"_s << 0 << u"variableFieldSize"_s << QVariant(28 + 44 + 11);
        QTest::newRow("version") << full << u"uniqueConditional"_s << 0 << u"version"_s << QVariant(6);
        // The size counts what follows the size field, not the whole section. That leaves 24 of
        // the 28 characters used in the sum above; in the same way the repeated section has 42 of
        // its 44.
        QTest::newRow("field size") << full << u"uniqueConditional"_s << 0 << u"fieldSize"_s << QVariant(24);
        QTest::newRow("passenger description")
            << full << u"uniqueConditional"_s << 0 << u"passengerDescription"_s << QVariant(u"1"_s);
        QTest::newRow("source of checkin")
            << full << u"uniqueConditional"_s << 0 << u"sourceOfCheckin"_s << QVariant(u"W"_s);
        QTest::newRow("source of issuance")
            << full << u"uniqueConditional"_s << 0 << u"sourceOfBoardingPassIssuance"_s << QVariant(u"W"_s);
        QTest::newRow("year of issue") << full << u"uniqueConditional"_s << 0 << u"yearOfIssue"_s << QVariant(4);
        QTest::newRow("day of issue") << full << u"uniqueConditional"_s << 0 << u"dayOfIssue"_s << QVariant(120);
        QTest::newRow("document type") << full << u"uniqueConditional"_s << 0 << u"documentType"_s << QVariant(u"B"_s);
        QTest::newRow("issuer") << full << u"uniqueConditional"_s << 0 << u"airlineDesignatorOfBoardingPassIssuer"_s
                                << QVariant(u"LH"_s);
        QTest::newRow("baggage tag") << full << u"uniqueConditional"_s << 0 << u"baggageTagLicensePlateNumber1"_s
                                     << QVariant(u"0220123456001"_s);
        // The declared 24 characters end with the first baggage tag. The second tag must come back
        // empty and must not pick up the characters of the repeated section that follow directly.
        QTest::newRow("baggage tag beyond the section")
            << full << u"uniqueConditional"_s << 0 << u"baggageTagLicensePlateNumber2"_s << QVariant(QString());
        QTest::newRow("conditional size")
            << full << u"legConditional"_s << 0 << u"conditionalFieldSize"_s << QVariant(42);
        QTest::newRow("airline numeric code")
            << full << u"legConditional"_s << 0 << u"airlineNumericCode"_s << QVariant(u"220"_s);
        QTest::newRow("document number") << full << u"legConditional"_s << 0 << u"documentNumber"_s
                                         << QVariant(u"2345678901"_s);
        QTest::newRow("selectee") << full << u"legConditional"_s << 0 << u"selecteeIndicator"_s << QVariant(u"1"_s);
        QTest::newRow("document verification")
            << full << u"legConditional"_s << 0 << u"internationalDocumentVerification"_s << QVariant(u""_s);
        QTest::newRow("marketing carrier")
            << full << u"legConditional"_s << 0 << u"marketingCarrierDesignator"_s << QVariant(u"LH"_s);
        QTest::newRow("frequent flyer airline")
            << full << u"legConditional"_s << 0 << u"frequentFlyerAirlineDesignator"_s << QVariant(u"LH"_s);
        QTest::newRow("frequent flyer number")
            << full << u"legConditional"_s << 0 << u"frequenFlyerNumber"_s << QVariant(u"992000123456789"_s);
        QTest::newRow("baggage allowance")
            << full << u"legConditional"_s << 0 << u"freeBaggageAllowance"_s << QVariant(u"2PC"_s);
        QTest::newRow("fast track") << full << u"legConditional"_s << 0 << u"fastTrack"_s << QVariant(u"N"_s);
        QTest::newRow("security type") << full << u"security"_s << 0 << u"type"_s << QVariant(u"1"_s);
        QTest::newRow("security size") << full << u"security"_s << 0 << u"size"_s << QVariant(9);
        QTest::newRow("security data") << full << u"security"_s << 0 << u"securityData"_s << QVariant(u"SIGNATURE"_s);

        // Reaching leg 3 means adding up the variable sizes of legs 0 to 2, and the security
        // section lies behind all four. One wrongly read size shifts everything after it and fails
        // these rows.
        const auto four = boardingPass(u"DOE/JOHN"_s, fourLegs(), uniqueConditional(), securitySection(u"XY"_s));
        QTest::newRow("four legs: second leg")
            << four << u"leg"_s << 1 << u"fromCityAirportCode"_s << QVariant(u"MUC"_s);
        QTest::newRow("four legs: last leg") << four << u"leg"_s << 3 << u"toCityAirportCode"_s << QVariant(u"AMS"_s);
        QTest::newRow("four legs: last flight number")
            << four << u"leg"_s << 3 << u"flightNumber"_s << QVariant(u"0103"_s);
        QTest::newRow("four legs: conditional of a later leg")
            << four << u"legConditional"_s << 2 << u"documentNumber"_s << QVariant(u"0000000003"_s);
        QTest::newRow("four legs: security after the last leg")
            << four << u"security"_s << 0 << u"securityData"_s << QVariant(u"XY"_s);
        // Index 4 is one past the last leg. It gives an empty section, not the last leg again and
        // not the start of the security section.
        QTest::newRow("four legs: no such leg")
            << four << u"leg"_s << 4 << u"fromCityAirportCode"_s << QVariant(QString());
    }
    void fields()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(int, leg);
        QFETCH(QString, name);
        QFETCH(QVariant, expected);

        // The pass must be valid before fields are compared, because an invalid one reads as empty
        // and would satisfy the rows that expect empty values.
        const IataBcbp pass(text);
        QVERIFY(pass.isValid());
        const auto n = name.toLatin1();
        QVariant value;
        if (section == "unique"_L1) {
            value = readProperty(pass.uniqueMandatorySection(), n.constData());
        } else if (section == "uniqueConditional"_L1) {
            value = readProperty(pass.uniqueConditionalSection(), n.constData());
        } else if (section == "leg"_L1) {
            value = readProperty(pass.repeatedMandatorySection(leg), n.constData());
        } else if (section == "legConditional"_L1) {
            value = readProperty(pass.repeatedConditionalSection(leg), n.constData());
        } else {
            // Any section name not listed above ends up here, so a typing error in the section
            // column reads from the security section. The leg column is used by the two leg
            // sections and ignored by the others.
            value = readProperty(pass.securitySection(), n.constData());
        }
        QCOMPARE(value, expected);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unique");
        QTest::addColumn<bool>("security");
        QTest::addColumn<QStringList>("airlineUse");

        BoardingPassLeg leg;
        leg.airlineUse = u"FREE TEXT"_s;
        // Without a conditional section there is nothing to subtract from the variable field, so
        // all nine characters of FREE TEXT belong to the airline.
        QTest::newRow("no conditional section: all of the variable field is for the airline")
            << boardingPass(u"DOE/JOHN"_s, { leg }) << false << false << QStringList { u"FREE TEXT"_s };
        // The leg is reused with its airline text unchanged. The same FREE TEXT must come out
        // again although two conditional sections now stand in front of it.
        leg.conditional = repeatedConditional();
        QTest::newRow("conditional sections before the airline's part")
            << boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(), securitySection(u"AB"_s)) << true << true
            << QStringList { u"FREE TEXT"_s };
        QTest::newRow("security section without conditional sections")
            << boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() }, {}, securitySection(u"AB"_s)) << false << true
            << QStringList { QString() };
        QTest::newRow("four legs") << boardingPass(u"DOE/JOHN"_s, fourLegs(), uniqueConditional()) << true << false
                                   << QStringList { u"X"_s, u"XX"_s, u"XXX"_s, u"XXXX"_s };
        // A '>' at position 60 is only a conditional section when leg 0 has room for one.
        BoardingPassLeg shortLeg;
        // The unique part of 23 characters and the leg's fixed 37 put the variable field at index
        // 60. Here it is two characters long, so the marker is the first character of the
        // airline's text and both characters are returned.
        shortLeg.airlineUse = u">6"_s;
        QTest::newRow("'>' in a short variable field")
            << boardingPass(u"DOE/JOHN"_s, { shortLeg }) << false << false << QStringList { u">6"_s };
    }
    void sections()
    {
        QFETCH(QString, text);
        QFETCH(bool, unique);
        QFETCH(bool, security);
        QFETCH(QStringList, airlineUse);

        const IataBcbp pass(text);
        QVERIFY(pass.isValid());
        QCOMPARE(pass.hasUniqueConditionalSection(), unique);
        QCOMPARE(pass.hasSecuritySection(), security);
        // The number of expected strings sets how many legs are looked at, so a row must list one
        // string per leg to cover them all.
        for (int i = 0; i < airlineUse.size(); ++i) {
            QCOMPARE(pass.airlineUseSection(i), airlineUse[i]);
        }
    }

    void validation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        // Serves as the base for the rows below, which shorten it or swap a character. It is
        // const, so the rows that use replace() work on a copy and do not affect each other.
        const auto one = boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() });
        QTest::newRow("one leg, 60 characters") << one << true;
        QTest::newRow("47 characters") << one.left(47) << true;
        QTest::newRow("46 characters") << one.left(46) << false;
        QTest::newRow("no M") << u"X"_s + one.mid(1) << false;
        // Replaces the leg count and keeps the length at 60. Counts from 1 to 4 are accepted, and
        // 0 is refused even though the text would have room for a leg.
        QTest::newRow("no legs") << u"M0"_s + one.mid(2) << false;
        QTest::newRow("five legs") << u"M5"_s + one.mid(2) << false;
        QTest::newRow("nine legs") << u"M9"_s + one.mid(2) << false;
        // Scanners may append a line break. The pass stays valid, and validation() also expects
        // rawData() to return the text with that line break still on it.
        QTest::newRow("trailing line break") << one + u"\n"_s << true;
        QTest::newRow("tab inside") << QString(one).replace(2, 1, u"\t"_s) << false;
        QTest::newRow("character above U+00FF") << QString(one).replace(5, 1, QChar(0x0101)) << false;
        // Index 5 is the slash in M1DOE/JOHN, so this row also covers a name without a separator.
        // U+00C9 is within Latin-1 and is accepted, while U+0101 in the row before is refused.
        QTest::newRow("Latin-1 letter in the name") << QString(one).replace(5, 1, QChar(0xC9)) << true;

        BoardingPassLeg leg;
        leg.from = u"fra"_s;
        QTest::newRow("lower-case airport") << boardingPass(u"DOE/JOHN"_s, { leg }) << false;
        // Resetting the leg removes the lower-case airport, which would otherwise make the next
        // rows invalid for the wrong reason.
        leg = {};
        leg.dayOfFlight = u"   "_s;
        // A blank day counts as not given and is accepted, and the departure day then stays unset.
        // Anything else has to be a number, with 366 as the highest day that appears in an
        // accepted pass.
        QTest::newRow("blank day of flight") << boardingPass(u"DOE/JOHN"_s, { leg }) << true;
        leg.dayOfFlight = u"367"_s;
        QTest::newRow("day of flight 367") << boardingPass(u"DOE/JOHN"_s, { leg }) << false;
        leg.dayOfFlight = u"1A3"_s;
        QTest::newRow("letter in the day of flight") << boardingPass(u"DOE/JOHN"_s, { leg }) << false;

        leg = {};
        leg.conditional = repeatedConditional();
        QTest::newRow("day of issue 366")
            << boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(u"4"_s, u"366"_s)) << true;
        QTest::newRow("day of issue 400")
            << boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(u"4"_s, u"400"_s)) << false;
        QTest::newRow("letter in the day of issue")
            << boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(u"4"_s, u"1X0"_s)) << false;

        // Hostile sizes and counts.
        QTest::newRow("two legs announced, one present")
            << boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() }, {}, {}, u"2"_s) << false;
        // The cut falls after 23 + 74 + 100 = 197 characters. The first two legs are complete by
        // then, but the third is not, and a partly present leg is not accepted.
        QTest::newRow("four legs announced, text truncated in the third")
            << boardingPass(u"DOE/JOHN"_s, fourLegs()).left(23 + 2 * 37 + 100) << false;
        leg = {};
        leg.variableSizeOverride = u"FF"_s;
        // FF claims 255 characters that are not there. With a single leg nothing needs to be found
        // behind them and the pass is accepted; with a second leg, as in the next row, its start
        // would lie past the end of the text.
        QTest::newRow("variable size beyond the text") << boardingPass(u"DOE/JOHN"_s, { leg }) << true;
        QTest::newRow("variable size beyond the text, two legs")
            << boardingPass(u"DOE/JOHN"_s, { leg, BoardingPassLeg() }) << false;
        // A sign is a trap for number parsing, since -F could be taken as -15 and move the
        // position backwards. Unlike FF, this size does not stop the second leg from being
        // accepted.
        leg.variableSizeOverride = u"-F"_s;
        QTest::newRow("negative variable size, two legs")
            << boardingPass(u"DOE/JOHN"_s, { leg, BoardingPassLeg() }) << true;
        leg.variableSizeOverride = u"ZZ"_s;
        QTest::newRow("non-hex variable size") << boardingPass(u"DOE/JOHN"_s, { leg }) << true;
        // Clears the size override, so that the remaining rows get a size that fits their content
        // again.
        leg = {};
        leg.conditional = repeatedConditional();
        // After the marker and version 6 comes the size FF, followed by just seven characters of
        // its content. A wrong size within the optional data does not invalidate the pass; it
        // limits what can be read from it.
        QTest::newRow("conditional size beyond the text")
            << boardingPass(u"DOE/JOHN"_s, { leg }, u">6FF1WW4120"_s) << true;
        QTest::newRow("negative conditional size") << boardingPass(u"DOE/JOHN"_s, { leg }, u">6-91WW4120"_s) << true;
        leg.conditional = u"-2"_s;
        QTest::newRow("negative repeated conditional size")
            << boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional()) << true;
        // The broken size stands in both legs. The second leg is still found, because its position
        // follows from the variable size of the first leg and not from the sizes nested inside it.
        leg.conditional = u"ZZ"_s;
        QTest::newRow("non-hex repeated conditional size")
            << boardingPass(u"DOE/JOHN"_s, { leg, leg }, uniqueConditional()) << true;
        // In the security section the size follows the marker and the type: -4 with no data here,
        // and FF with two characters of data in the next row. Both leave the pass valid.
        QTest::newRow("negative security size")
            << boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() }, {}, u"^1-4"_s) << true;
        QTest::newRow("security size beyond the text")
            << boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() }, {}, u"^1FFAB"_s) << true;
    }
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);

        const IataBcbp pass(text);
        QCOMPARE(pass.isValid(), valid);
        // An invalid pass does not keep the text it was given, so rawData() is empty and nothing
        // of the input can be read back from it.
        QCOMPARE(pass.rawData(), valid ? text : QString());
        // The quick check looks at less than isValid() does. M0, M5 or a tab inside pass it in
        // these rows, so a true result means that parsing is worth a try and not that the pass is
        // valid.
        QCOMPARE(IataBcbp::maybeIataBcbp(text), text.size() >= 47 && text.startsWith("M"_L1));
        // This overload counts bytes instead of characters. U+00C9 takes two bytes in UTF-8, so
        // the lengths differ for some rows and the expectation is computed from the converted
        // text.
        QCOMPARE(IataBcbp::maybeIataBcbp(text.toUtf8()), text.toUtf8().size() >= 47 && text.startsWith("M"_L1));
        // Validity and result go together: a valid pass gives at least one reservation even
        // without a usable context date, and an invalid one gives none.
        QCOMPARE(IataBcbpParser::parse(text, {}).isEmpty(), !valid);
        // An invalid pass and the sections of a hostile one read as empty, never out of bounds.
        readEverything(pass);
        // Cuts the text 20 characters into the variable field of the first leg. One-leg passes
        // remain valid, but their declared sizes can now point past the end, which the getters
        // have to handle.
        readEverything(IataBcbp(text.left(80)));
    }

    void sniffNonAsciiDigit()
    {
        auto text = boardingPass(u"DOE/JOHN"_s, { BoardingPassLeg() });
        text[1] = QChar(0x0661); // ARABIC-INDIC DIGIT ONE
        // The two overloads differ here. The string overload accepts the digit, while in UTF-8 it
        // becomes the two bytes D9 A1, and the byte overload refuses them in the place of the leg
        // count.
        QVERIFY(IataBcbp::maybeIataBcbp(text));
        QVERIFY(!IataBcbp::maybeIataBcbp(text.toUtf8()));
    }

    void sectionsOutliveThePass()
    {
        BoardingPassLeg leg;
        leg.conditional = repeatedConditional();
        // Declared outside the block so that they live longer than the pass. A section has to hold
        // on to the shared text itself; a plain view into it would dangle once the block ends.
        IataBcbpRepeatedMandatorySection mandatory;
        IataBcbpRepeatedConditionalSection conditional;
        IataBcbpSecuritySection security;
        {
            // Detached from every literal, so that nothing else keeps the characters alive.
            auto text = boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(), securitySection(u"SIG"_s));
            text.detach();
            const IataBcbp pass(text);
            mandatory = pass.repeatedMandatorySection(0);
            conditional = pass.repeatedConditionalSection(0);
            security = pass.securitySection();
        }
        QCOMPARE(mandatory.toCityAirportCode(), u"LHR"_s);
        QCOMPARE(conditional.documentNumber(), u"2345678901"_s);
        QCOMPARE(security.securityData(), u"SIG"_s);
    }

    void passenger_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("familyName");
        QTest::addColumn<QString>("givenName");

        // The name is split at the first slash, provided there is text on both sides. Otherwise
        // the whole string, slash included, becomes the full name and the other two parts stay
        // empty, so a reader finds either a full name or a split one.
        QTest::newRow("family and given name") << u"DOE/JOHN"_s << QString() << u"DOE"_s << u"JOHN"_s;
        QTest::newRow("second slash stays in the given name")
            << u"DOE/JOHN/MR"_s << QString() << u"DOE"_s << u"JOHN/MR"_s;
        QTest::newRow("leading slash") << u"/JOHN"_s << u"/JOHN"_s << QString() << QString();
        QTest::newRow("trailing slash") << u"DOE/"_s << u"DOE/"_s << QString() << QString();
        QTest::newRow("no slash") << u"DOE"_s << u"DOE"_s << QString() << QString();
    }
    void passenger()
    {
        QFETCH(QString, name);
        QFETCH(QString, fullName);
        QFETCH(QString, familyName);
        QFETCH(QString, givenName);

        const auto result
            = IataBcbpParser::parse(boardingPass(name, { BoardingPassLeg() }), QDateTime({ 2024, 1, 1 }, {}));
        QCOMPARE(result.size(), 1);
        const auto person = result[0].value<FlightReservation>().underName().value<Person>();
        QCOMPARE(person.name(), fullName);
        QCOMPARE(person.familyName(), familyName);
        QCOMPARE(person.givenName(), givenName);
    }

    void flightReservation()
    {
        BoardingPassLeg leg;
        leg.flightNumber = u"0045"_s;
        leg.seat = u"001A"_s;
        // BA differs from the leg's operating carrier LH, so the checks at the end can tell that
        // the membership's programme name does not come from the carrier field.
        leg.conditional = repeatedConditional(u"125"_s, u"2345678901"_s, u"BA"_s, u"12345678"_s);
        const auto text = boardingPass(u"DOE/JOHN"_s, { leg });
        const auto result = IataBcbpParser::parse(text, QDateTime({ 2024, 3, 1 }, { 11, 0 }));
        QCOMPARE(result.size(), 1);
        QVERIFY(result[0].canConvert<FlightReservation>());
        // canConvert() would also accept a type that merely converts, so the stored type is
        // compared as well.
        QCOMPARE(result[0].metaType(), QMetaType::fromType<FlightReservation>());
        const auto res = result[0].value<FlightReservation>();
        const auto flight = res.reservationFor().value<Flight>();
        QCOMPARE(flight.flightNumber(), u"45"_s);
        QCOMPARE(flight.airline().iataCode(), u"LH"_s);
        QCOMPARE(flight.departureAirport().iataCode(), u"FRA"_s);
        QCOMPARE(flight.arrivalAirport().iataCode(), u"LHR"_s);
        QCOMPARE(flight.departureDay(), QDate(2024, 5, 2)); // day 123 of a leap year
        QCOMPARE(res.airplaneSeat(), u"1A"_s);
        QCOMPARE(res.passengerSequenceNumber(), u"7"_s);
        QCOMPARE(res.reservationNumber(), u"ABC123"_s);
        const auto ticket = res.reservedTicket().value<Ticket>();
        // The token is the complete barcode text behind a prefix naming the code type, so the
        // original barcode can be drawn again from it.
        QCOMPARE(ticket.ticketToken(), "aztecCode:"_L1 + text);
        QCOMPARE(ticket.ticketNumber(), u"125 2345678901"_s);
        QCOMPARE(res.programMembershipUsed().membershipNumber(), u"12345678"_s);
        QCOMPARE(res.programMembershipUsed().programName(), u"BA"_s);
        QCOMPARE(res.programMembershipUsed().member().familyName(), u"DOE"_s);
    }

    void strippedZeros_data()
    {
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading zeros") << u"004C"_s << u"4C"_s;
        // A field of zeros becomes empty and not a single 0, because all leading zeros are removed
        // without keeping a last digit.
        QTest::newRow("zeros only") << u"0000"_s << QString();
        QTest::newRow("no zeros") << u"12A"_s << u"12A"_s;
    }
    void strippedZeros()
    {
        QFETCH(QString, seat);
        QFETCH(QString, expected);
        BoardingPassLeg leg;
        // The same value goes into three fields, since the seat, the sequence number and the
        // flight number are expected to lose their zeros in the same way.
        leg.seat = seat;
        leg.sequenceNumber = seat;
        leg.flightNumber = seat;
        const auto res = IataBcbpParser::parse(boardingPass(u"DOE/JOHN"_s, { leg }), QDateTime({ 2024, 1, 1 }, {}))[0]
                             .value<FlightReservation>();
        QCOMPARE(res.airplaneSeat(), expected);
        QCOMPARE(res.passengerSequenceNumber(), expected);
        QCOMPARE(res.reservationFor().value<Flight>().flightNumber(), expected);
    }

    void departureDay_data()
    {
        QTest::addColumn<QString>("dayOfFlight");
        QTest::addColumn<QString>("unique");
        QTest::addColumn<QDateTime>("context");
        QTest::addColumn<QDate>("expected");

        // A pass gives the day of the year without the year, which has to come from elsewhere.
        // Without an issue date it is the first such day on or after the context date: from 1
        // March 2023, day 100 is in 2023 and day 10 is in 2024.
        const QDateTime march2023({ 2023, 3, 1 }, {});
        QTest::newRow("later in the context's year") << u"100"_s << QString() << march2023 << QDate(2023, 4, 10);
        QTest::newRow("earlier than the context: next year")
            << u"010"_s << QString() << march2023 << QDate(2024, 1, 10);
        QTest::newRow("on the context day") << u"060"_s << QString() << march2023 << QDate(2023, 3, 1);
        QTest::newRow("blank day") << u"   "_s << QString() << march2023 << QDate();
        QTest::newRow("day 0") << u"000"_s << QString() << march2023 << QDate();
        // Issue digit 3 and day 362 mean 28 December 2023, and day 5 is the first one after that,
        // in 2024. Judged by the context of 1 February 2024 alone, it would land in 2025.
        QTest::newRow("day 5 after an issue on 28 December")
            << u"005"_s << uniqueConditional(u"3"_s, u"362"_s) << QDateTime({ 2024, 2, 1 }, {}) << QDate(2024, 1, 5);
        // The issue date again outweighs the context. Day 366 exists in the leap year 2024,
        // whereas the context year 2025 has no such day.
        QTest::newRow("31 December read in January, issue date known")
            << u"366"_s << uniqueConditional(u"4"_s, u"360"_s) << QDateTime({ 2025, 1, 12 }, {}) << QDate(2024, 12, 31);
        QTest::newRow("31 December read before the flight")
            << u"365"_s << QString() << QDateTime({ 2025, 12, 2 }, {}) << QDate(2025, 12, 31);
        // Without a valid context the year falls back to 1970, and day 32 becomes 1 February. The
        // day and month are right, but the year carries no information.
        QTest::newRow("invalid context, text overload: 1970")
            << u"032"_s << QString() << QDateTime() << QDate(1970, 2, 1);
    }
    void departureDay()
    {
        QFETCH(QString, dayOfFlight);
        QFETCH(QString, unique);
        QFETCH(QDateTime, context);
        QFETCH(QDate, expected);

        BoardingPassLeg leg;
        leg.dayOfFlight = dayOfFlight;
        if (!unique.isEmpty()) {
            // The leg gets its own conditional section whenever the unique one is present, so the
            // variable field has the usual layout.
            leg.conditional = repeatedConditional();
        }
        const auto result = IataBcbpParser::parse(boardingPass(u"DOE/JOHN"_s, { leg }, unique), context);
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].value<FlightReservation>().reservationFor().value<Flight>().departureDay(), expected);
    }

    void dateOfIssue_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("context");
        QTest::addColumn<QDate>("expected");

        // The year of issue is a single digit and is taken as the latest year with that last digit
        // which is not after the context year. In 2023, digit 9 gives 2019 and digit 4 gives 2014,
        // as 2024 has not begun.
        QTest::newRow("digit 9 in 2023") << u"9"_s << u"100"_s << QDate(2023, 6, 1) << QDate(2019, 4, 10);
        QTest::newRow("digit 4 in 2023") << u"4"_s << u"100"_s << QDate(2023, 6, 1) << QDate(2014, 4, 10);
        // Only the year is compared. Day 300 is 27 October and so later than the context of 1
        // June, yet the result stays in 2023 and does not drop back ten years.
        QTest::newRow("same year, later day") << u"3"_s << u"300"_s << QDate(2023, 6, 1) << QDate(2023, 10, 27);
        QTest::newRow("day 0") << u"3"_s << u"000"_s << QDate(2023, 6, 1) << QDate();
    }
    void dateOfIssue()
    {
        QFETCH(QString, year);
        QFETCH(QString, day);
        QFETCH(QDate, context);
        QFETCH(QDate, expected);

        BoardingPassLeg leg;
        leg.conditional = repeatedConditional();
        const IataBcbp pass(boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional(year, day)));
        QVERIFY(pass.isValid());
        QCOMPARE(pass.uniqueConditionalSection().dateOfIssue(context.startOfDay()), expected);
    }

    void ticketNumber_data()
    {
        QTest::addColumn<QString>("airline");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");

        // A ticket number needs a three-digit airline code and a ten-digit serial that is not all
        // zeros. If one part fails, the number is left empty as a whole, with no partial value.
        QTest::newRow("airline code and serial") << u"125"_s << u"2345678901"_s << u"125 2345678901"_s;
        QTest::newRow("serial of zeros") << u"125"_s << u"0000000000"_s << QString();
        QTest::newRow("short serial") << u"125"_s << u"23456789"_s << QString();
        QTest::newRow("letter in the serial") << u"125"_s << u"234567890X"_s << QString();
        QTest::newRow("short airline code") << u"12"_s << u"2345678901"_s << QString();
    }
    void ticketNumber()
    {
        QFETCH(QString, airline);
        QFETCH(QString, document);
        QFETCH(QString, expected);

        BoardingPassLeg leg;
        leg.conditional = repeatedConditional(airline, document);
        const auto result = IataBcbpParser::parse(
            boardingPass(u"DOE/JOHN"_s, { leg }, uniqueConditional()), QDateTime({ 2024, 1, 1 }, {}));
        // A rejected ticket number does not cost the reservation, which is still returned.
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].value<FlightReservation>().reservedTicket().value<Ticket>().ticketNumber(), expected);
    }

    void railLegs_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("train");

        QTest::newRow("airports") << u"FRA"_s << u"LHR"_s << false;
        // One station at either end is enough to make the leg a train trip. A code known as
        // neither airport nor station is no proof of a train, so the last row stays a flight.
        QTest::newRow("two stations") << u"QKL"_s << u"ZWS"_s << true;
        QTest::newRow("airport to station") << u"FRA"_s << u"QKL"_s << true;
        QTest::newRow("station to airport") << u"ZWS"_s << u"FRA"_s << true;
        QTest::newRow("neither airport nor station") << u"QQQ"_s << u"QQW"_s << false;
    }
    void railLegs()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, train);

        BoardingPassLeg leg;
        leg.from = from;
        leg.to = to;
        const auto result = IataBcbpParser::parse(boardingPass(u"DOE/JOHN"_s, { leg }), QDateTime({ 2024, 1, 1 }, {}));
        QCOMPARE(result.size(), 1);
        if (!train) {
            QCOMPARE(result[0].metaType(), QMetaType::fromType<FlightReservation>());
            return;
        }
        QCOMPARE(result[0].metaType(), QMetaType::fromType<TrainReservation>());
        const auto res = result[0].value<TrainReservation>();
        const auto trip = res.reservationFor().value<TrainTrip>();
        // The code itself serves as the station name, and with the iata: prefix as the identifier.
        QCOMPARE(trip.departureStation().name(), from);
        QCOMPARE(trip.arrivalStation().name(), to);
        QCOMPARE(trip.departureStation().identifier(), "iata:"_L1 + from);
        QCOMPARE(trip.departureDay(), QDate(2024, 5, 2));
        QCOMPARE(res.reservationNumber(), u"ABC123"_s);
        QCOMPARE(res.underName().value<Person>().familyName(), u"DOE"_s);
    }

    void severalLegs()
    {
        const auto text = boardingPass(u"DOE/JOHN"_s, fourLegs(), uniqueConditional(), securitySection(u"XY"_s));
        const auto result = IataBcbpParser::parse(text, QDateTime({ 2024, 1, 1 }, {}));
        QCOMPARE(result.size(), 4);
        const QStringList from { u"FRA"_s, u"MUC"_s, u"LHR"_s, u"CDG"_s };
        for (int i = 0; i < 4; ++i) {
            const auto res = result[i].value<FlightReservation>();
            QCOMPARE(res.reservationFor().value<Flight>().departureAirport().iataCode(), from[i]);
            QCOMPARE(res.reservationFor().value<Flight>().flightNumber(), QString::number(100 + i));
            // Each leg's ticket carries the full text and not a part cut out for that leg, since
            // the one barcode is shown on every leg. The ticket number, in contrast, comes from
            // the leg's own conditional section.
            QCOMPARE(res.reservedTicket().value<Ticket>().ticketToken(), "aztecCode:"_L1 + text);
            QCOMPARE(res.reservedTicket().value<Ticket>().ticketNumber(), u"220 000000000%1"_s.arg(i + 1));
            QCOMPARE(res.underName().value<Person>().givenName(), u"JOHN"_s);
        }
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(IataBcbpTest)
#include "tst_iatabcbp.moc"
