/*
 * Builds barcodes from hand-picked records and checks which record supplies a parser property when
 * several could. A row names a property, ORs together the records to include and states the result
 * as text; testPrecedence parses the payload, reads the property through the meta-object and
 * compares the text from describe(). FCB expectations mostly come from calling FcbConverter
 * directly, so those rows prove which source won, not that the conversion is right. The remaining
 * tests cover FCB version detection, undecodable U_FLEX records, the layout variants, the printed
 * price and block lookup by name.
 */
#include "../uper/fcbconverterfixtures.h"
#include "shared/uic9183writer.h"

#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183flex.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/uic9183ticketlayout.h"
#include "uper/fcb/fcbconverter.h"

#include <QMetaProperty>
#include <QTest>

#include <cmath>
#include <cstring>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183LayoutField;
using TestSupport::Uic9183Writer;

namespace {
// The records a row puts into the payload.
enum Source
{
    // One bit per value, so that rows can combine records with | and drop one with all & ~Head.
    Head = 1,
    Flex = 2,
    Layout = 4,
    BL = 8,
    UT = 16,
    J = 32,
};

// Copies the named fixture out of the table for the version, where 13 stands for FCB 1.3. Any
// number other than 13 or 2 reads the version 3 table. An unknown name gives an empty array
// instead of an error, so a misspelt name shows up only as a record that does not decode.
QByteArray fixture(int version, const char *name)
{
    const auto find = [name](const auto &table) {
        for (const auto &f : table) {
            if (std::strcmp(f.name, name) == 0) {
                return QByteArray(reinterpret_cast<const char *>(f.data), qsizetype(f.size));
            }
        }
        return QByteArray();
    };
    switch (version) {
    case 13:
        return find(fcbConverterFixtures_v13);
    case 2:
        return find(fcbConverterFixtures_v2);
    default:
        return find(fcbConverterFixtures_v3);
    }
}

// A U_FLEX record; FCB 1.3 data comes in record version 1.
QByteArray flexRecord(int version = 3, const char *name = "reservation", int recordVersion = -1)
{
    // A negative value means "derive it": 13 becomes 1, while 2 and 3 stay as they are.
    // testFlexVersions passes 7 and 3 explicitly to put 1.3 data under a record version that does
    // not match it.
    if (recordVersion < 0) {
        recordVersion = version == 13 ? 1 : version;
    }
    return Uic9183Writer::record("U_FLEX", recordVersion, fixture(version, name));
}

// Decodes a record on its own, without the barcode envelope or the parser, which gives the tests a
// value to compare the parser with.
Uic9183Flex flexOf(const QByteArray &record)
{
    return Uic9183Flex(Uic9183Block(record, 0));
}

// Entries are row, column, width and text. Row 6 is the outbound trip and row 7 the return, with
// stations swapped and class 2 against 1, so that a mix-up of the two rows changes a result. The
// validity rows expect the dates of row 3, not the 10:15 departure of row 6. testRct2Price adds a
// price at row 13, which must stay free here.
const QList<Uic9183LayoutField> FullLayout {
    { 0, 14, 38, u"TICKET + RESERVATION"_s },
    { 0, 52, 19, u"Erika Mustermann"_s },
    { 3, 1, 36, u"Gültig vom 01.02.2024 bis 03.02.2024"_s },
    { 6, 1, 5, u"01.02"_s },
    { 6, 7, 5, u"10:15"_s },
    { 6, 13, 17, u"Berlin Hbf"_s },
    { 6, 34, 17, u"München Hbf"_s },
    { 6, 52, 5, u"01.02"_s },
    { 6, 58, 5, u"14:30"_s },
    { 6, 66, 5, u"2"_s },
    { 7, 1, 5, u"03.02"_s },
    { 7, 7, 5, u"16:00"_s },
    { 7, 13, 17, u"München Hbf"_s },
    { 7, 34, 17, u"Berlin Hbf"_s },
    { 7, 52, 5, u"03.02"_s },
    { 7, 58, 5, u"20:45"_s },
    { 7, 66, 5, u"1"_s },
};

QByteArray sBlocks(const QList<std::pair<QByteArray, QByteArray>> &blocks)
{
    QByteArray s;
    for (const auto &[id, text] : blocks) {
        s += Uic9183Writer::sBlock(id, text);
    }
    return s;
}

// The repeated names matter: 017 equals 016 and 018 equals 015, which is what lets the return
// stations take over the outbound identifiers. The two numbers differ in length on purpose:
// 8011160 has the full seven digits, 123 has to be padded.
const QByteArray DefaultSBlocks = sBlocks({
    { "001", "BL Sparpreis" },
    { "014", "S1" },
    { "015", "BL Ab" },
    { "016", "BL An" },
    { "017", "BL An" },
    { "018", "BL Ab" },
    { "023", "BL Reisender" },
    { "028", "Anna#Muster" },
    { "035", "8011160" },
    { "036", "123" },
});

// Dates are ddMMyyyy. The end date is fixed at 28.02.2024, and orderBlocks repeats the same block,
// so a row with two blocks differs from the default in their number alone.
QByteArray blRecord(const QByteArray &blocks = DefaultSBlocks, int orderBlocks = 1, const QByteArray &from = "01022024")
{
    QList<QByteArray> order;
    for (int i = 0; i < orderBlocks; ++i) {
        order.push_back(Uic9183Writer::orderBlock(3, from, "28022024", "SERIAL0001"));
    }
    return Uic9183Writer::vendor0080BL(3, order, blocks);
}

// With withOd false the OD sub-block is left out altogether and od is ignored. That is a different
// case from an unreadable od: a missing OD lets validFrom go on to the next source, an unreadable
// one ends the search with an invalid date.
QByteArray utRecord(const QByteArray &od = "03.02.2024 08:15", bool withOd = true)
{
    using W = Uic9183Writer;
    return W::record("1154UT", 1,
        (withOd ? W::utSubBlock("OD", od) : QByteArray()) + W::utSubBlock("DO", "04.02.2024 20:00")
            + W::utSubBlock("KJ", "UT Reisender"));
}

// Times are yyMMddHHmm and read as UTC: 2401151030 becomes 2024-01-15T10:30:00Z. V is the start
// and B the end of the validity.
QByteArray jRecord(const QByteArray &from = "2401151030")
{
    return Uic9183Writer::record("118199", 1, R"({"V":")" + from + R"(","B":"2401202359"})");
}

// Replacements of single records for the rows that need them.
struct Records
{
    // The defaults are complete, readable records. A row overrides the one member it is about and
    // leaves the others alone, so a changed result can be traced to that record.
    QByteArray flex = flexRecord();
    QByteArray bl = blRecord();
    QByteArray ut = utRecord();
    QByteArray j = jRecord();
    QByteArray head = Uic9183Writer::head("1184", "HEADPNR", "150320241030");
};

// Appends the chosen records in a fixed order, whatever the order of the flags. A replacement in r
// has no effect unless its flag is set as well, so a row that overrides a record must also name it
// in sources. The layout has no replacement and is always FullLayout.
QByteArray payloadOf(int sources, const Records &r = {})
{
    QByteArray payload;
    if (sources & Head) {
        payload += r.head;
    }
    if (sources & Flex) {
        payload += r.flex;
    }
    if (sources & Layout) {
        payload += Uic9183Writer::layout(FullLayout);
    }
    if (sources & BL) {
        payload += r.bl;
    }
    if (sources & UT) {
        payload += r.ut;
    }
    if (sources & J) {
        payload += r.j;
    }
    return payload;
}

// A property value as comparable text.
QString describe(const QVariant &v)
{
    // An invalid date gets a word of its own, so that it cannot be confused with an empty text.
    // ISODate appends Z to UTC times and nothing to local ones, so the rows also check the time
    // specification: the 118199 dates end in Z, the others written out in the table do not.
    if (v.metaType() == QMetaType::fromType<QDateTime>()) {
        const auto dt = v.toDateTime();
        return dt.isValid() ? dt.toString(Qt::ISODate) : u"invalid"_s;
    }
    // The three names stay apart, so a split name ("Anna|Muster|") and an unsplit one ("||UT
    // Reisender") give different texts.
    if (v.metaType() == QMetaType::fromType<Person>()) {
        const auto p = v.value<Person>();
        return p.givenName() + u'|' + p.familyName() + u'|' + p.name();
    }
    if (v.metaType() == QMetaType::fromType<TrainStation>()) {
        const auto s = v.value<TrainStation>();
        return s.name() + u'|' + s.identifier();
    }
    if (v.metaType() == QMetaType::fromType<Organization>()) {
        const auto o = v.value<Organization>();
        return o.name() + u'|' + o.identifier();
    }
    // Strings pass through unchanged. A type that QVariant cannot convert gives an empty string,
    // which would match a row expecting nothing, so a property of a new type needs its own branch
    // above.
    return v.toString();
}

// Wraps a typed value so that expected values take the same path as the properties read from the
// parser. The inner call passes a QVariant, for which overload resolution prefers the non-template
// function, so this does not recurse.
template<typename T>
QString describe(const T &value)
{
    return describe(QVariant::fromValue(value));
}

Fcb::UicRailTicketData fcbOf(const QByteArray &record)
{
    return flexOf(record).fcb();
}

TrainStation station(const QString &name, const QString &identifier = {})
{
    TrainStation s;
    s.setName(name);
    s.setIdentifier(identifier);
    return s;
}
} // namespace

// Qt Test pairs a slot named X_data with the slot X and runs X once for every row the former adds.
class Uic9183AccessorsTest : public QObject
{
    Q_OBJECT

    // One row: the property, the records in the payload, and the expected result.
    static void row(const char *name, const char *property, int sources, const QString &expected, const Records &r = {})
    {
        // The order and types of these values must match the columns added in testPrecedence_data.
        // The payload is assembled here and now, so r may be a local that changes or goes out of
        // scope afterwards.
        QTest::newRow(name) << QByteArray(property) << payloadOf(sources, r) << expected;
    }

private Q_SLOTS:
    // Qt Test runs this slot before the others and skips them if it fails.
    void initTestCase()
    {
        // the FCB fixtures must decode, or every FCB row below proves nothing
        QVERIFY(flexOf(flexRecord(3)).isValid());
        QVERIFY(flexOf(flexRecord(2)).isValid());
        QVERIFY(flexOf(flexRecord(13)).isValid());
    }

    // Pins the names and their declaration order, so adding, renaming or moving a property fails
    // here. Counting from propertyOffset() leaves out anything inherited.
    void testPropertyTable()
    {
        const auto *mo = &Uic9183Parser::staticMetaObject;
        QStringList names;
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            names.push_back(QString::fromLatin1(mo->property(i).name()));
        }
        QCOMPARE(names,
            QStringList({ u"pnr"_s, u"name"_s, u"carrierId"_s, u"issuer"_s, u"validFrom"_s, u"validUntil"_s,
                u"person"_s, u"outboundDepartureStation"_s, u"outboundArrivalStation"_s, u"returnDepartureStation"_s,
                u"returnArrivalStation"_s, u"seatingType"_s, u"ticketLayout"_s, u"rct2Ticket"_s, u"rawData"_s }));
        // Scripts reach block() by name, and indexOfMethod() gives -1 if it is not invokable with
        // exactly this signature.
        QVERIFY(mo->indexOfMethod("block(QString)") >= 0);
    }

    // For a given property the rows remove the winning record step by step, so that the next
    // source shows. Others keep a source but make its value empty, broken or absent, because these
    // cases differ: some end the search with an empty or invalid result, others pass on to the
    // next source.
    void testPrecedence_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("expected");

        const auto fcb = fcbOf(flexRecord());
        const int all = Head | Flex | Layout | BL | UT | J;
        const auto noHead = all & ~Head;
        // The key is blank but U_HEAD is present, so the FCB must not fill in its own pnr.
        Records blankKey;
        blankKey.head = Uic9183Writer::head("1184", "", "150320241030");
        Records noDocuments;
        noDocuments.flex = flexRecord(3, "noDocuments");

        row("pnr: U_HEAD first", "pnr", all, u"HEADPNR"_s);
        row("pnr: blank U_HEAD key wins over the FCB", "pnr", all, QString(), blankKey);
        row("pnr: FCB without U_HEAD", "pnr", noHead, FcbConverter::pnr(fcb));
        row("pnr: nothing else counts", "pnr", Layout | BL | UT | J, QString());
        for (const int version : { 2, 13 }) {
            Records older;
            older.flex = flexRecord(version);
            const auto pnr = FcbConverter::pnr(fcbOf(older.flex));
            // An empty pnr would equal the result of finding no source at all, and the row would
            // pass without the FCB being read.
            QVERIFY(!pnr.isEmpty());
            row(qPrintable(u"pnr: FCB of version %1"_s.arg(version)), "pnr", noHead, pnr, older);
            row(qPrintable(u"person: FCB of version %1"_s.arg(version)), "person", noHead,
                describe(FcbConverter::person(fcbOf(older.flex))), older);
        }

        row("name: FCB first", "name", all, FcbConverter::ticketName(fcb));
        row("name: 0080BL S-block 001", "name", Head | Layout | BL, u"BL Sparpreis"_s);
        // The record holds nothing but an empty 001, while the layout does have a title. The empty
        // result therefore shows that the presence of the block decides, not its content;
        // without001 is the counterpart where the title is used.
        Records empty001;
        empty001.bl = blRecord(sBlocks({ { "001", "" } }));
        row("name: empty S-block 001 still wins", "name", Layout | BL, QString(), empty001);
        Records without001;
        without001.bl = blRecord(sBlocks({ { "014", "2" } }));
        row("name: RCT2 title", "name", Layout | BL, u"TICKET + RESERVATION"_s, without001);
        row("name: none", "name", Head | UT | J, QString());

        row("carrierId: U_HEAD first", "carrierId", all, u"1184"_s);
        row("carrierId: FCB without U_HEAD", "carrierId", noHead, FcbConverter::carrierId(fcb));
        // The payload has no U_HEAD and no FCB, so 1080 can only come from the envelope that
        // Uic9183Writer::barcode() puts around it.
        row("carrierId: signer code last", "carrierId", Layout | BL, u"1080"_s);

        const auto fcbIssuer = FcbConverter::issuer(fcb);
        // The issuer is merged from two records: the name comes from the FCB and the code from
        // U_HEAD.
        row("issuer: FCB name, U_HEAD code", "issuer", all, fcbIssuer.name() + u"|uic:1184"_s);
        row("issuer: no FCB", "issuer", Head | Layout, u"|uic:1184"_s);
        row("issuer: signer code", "issuer", Layout, u"|uic:1080"_s);

        // The order proved below is FCB, 0080BL, 118199, 1154UT, RCT2. An FCB without a validity
        // passes on, whereas an unreadable date in 0080BL or 1154UT is final.
        row("validFrom: FCB first", "validFrom", all, describe(FcbConverter::validFrom(fcb)));
        row("validFrom: FCB without validity passes on", "validFrom", all, u"2024-02-01T00:00:00"_s, noDocuments);
        row("validFrom: 0080BL order block", "validFrom", Head | Layout | BL | UT | J, u"2024-02-01T00:00:00"_s);
        Records twoOrders;
        twoOrders.bl = blRecord(DefaultSBlocks, 2);
        // With more than one order block the dates of 0080BL are not used, and the 118199 record
        // supplies the value instead.
        row("validFrom: 0080BL with two order blocks skipped", "validFrom", BL | J, u"2024-01-15T10:30:00Z"_s,
            twoOrders);
        Records badOrderDate;
        // 31 February has the right form but is no date. The later sources are in the payload and
        // would give valid dates, so "invalid" shows that they were not asked.
        badOrderDate.bl = blRecord(DefaultSBlocks, 1, "31022024");
        row("validFrom: bad 0080BL date still wins", "validFrom", BL | J | UT | Layout, u"invalid"_s, badOrderDate);
        row("validFrom: 118199 V in UTC", "validFrom", Layout | UT | J, u"2024-01-15T10:30:00Z"_s);
        Records badJ;
        // Eight digits instead of ten: the minutes are missing, so the value cannot be read and
        // 1154UT takes over.
        badJ.j = jRecord("24011510");
        row("validFrom: bad 118199 passes on", "validFrom", Layout | UT | J, u"2024-02-03T08:15:00"_s, badJ);
        Records badJson;
        badJson.j = Uic9183Writer::record("118199", 1, "[1, 2");
        row("validFrom: 118199 without JSON passes on", "validFrom", UT | J, u"2024-02-03T08:15:00"_s, badJson);
        row("validFrom: 1154UT OD", "validFrom", Layout | UT, u"2024-02-03T08:15:00"_s);
        Records badOd;
        badOd.ut = utRecord("morgen");
        row("validFrom: bad 1154UT OD still wins", "validFrom", Layout | UT, u"invalid"_s, badOd);
        Records noOd;
        noOd.ut = utRecord({}, false);
        row("validFrom: 1154UT without OD passes on", "validFrom", Layout | UT, u"2024-02-01T00:00:00"_s, noOd);
        row("validFrom: RCT2", "validFrom", Head | Layout, u"2024-02-01T00:00:00"_s);
        row("validFrom: none", "validFrom", Head, u"invalid"_s);

        row("validUntil: FCB first", "validUntil", all, describe(FcbConverter::validUntil(fcb)));
        // The order block has a date without a time, and the end of validity becomes the last
        // second of that day: 28022024 gives 23:59:59. The 118199 and 1154UT rows below keep the
        // time they carry.
        row("validUntil: 0080BL order block", "validUntil", Layout | BL | UT | J, u"2024-02-28T23:59:59"_s);
        row("validUntil: 0080BL with two order blocks skipped", "validUntil", BL | J, u"2024-01-20T23:59:00Z"_s,
            twoOrders);
        row("validUntil: 118199 B in UTC", "validUntil", Layout | UT | J, u"2024-01-20T23:59:00Z"_s);
        row("validUntil: 1154UT DO", "validUntil", Layout | UT, u"2024-02-04T20:00:00"_s);
        row("validUntil: RCT2 row 3", "validUntil", Head | Layout, u"2024-02-03T23:59:59"_s);
        row("validUntil: none", "validUntil", Head, u"invalid"_s);

        row("person: FCB first", "person", all, describe(FcbConverter::person(fcb)));
        row("person: 0080BL 028 split at #", "person", Layout | BL | UT, u"Anna|Muster|"_s);
        // Without a # there is no way to tell the given from the family name, so 028 is passed
        // over and 023 fills the plain name. If 023 is missing too, as in only028, the search
        // moves on to 1154UT before RCT2.
        Records no028Hash;
        no028Hash.bl = blRecord(sBlocks({ { "028", "Anna Muster" }, { "023", "BL Reisender" } }));
        row("person: 028 without # falls to 023", "person", Layout | BL | UT, u"||BL Reisender"_s, no028Hash);
        Records only028;
        only028.bl = blRecord(sBlocks({ { "028", "Anna Muster" } }));
        row("person: 028 without # and no 023", "person", Layout | BL | UT, u"||UT Reisender"_s, only028);
        row("person: 1154UT KJ", "person", Layout | UT, u"||UT Reisender"_s);
        row("person: RCT2 passenger", "person", Head | Layout, u"||Erika Mustermann"_s);
        row("person: none", "person", Head, u"||"_s);

        // Stations are layered, not chosen: a later source writes over what an earlier one left.
        // The expected value therefore starts as the 0080BL station and lets the converter write
        // over it, which keeps any part the FCB does not set. fcbArrival below is built the same
        // way.
        auto fcbDeparture = station(u"BL Ab"_s, u"ibnr:8011160"_s);
        FcbConverter::readDepartureStation(flexOf(flexRecord()).transportDocuments().constFirst(), fcbDeparture);
        row("outboundDepartureStation: FCB overwrites", "outboundDepartureStation", all, describe(fcbDeparture));
        row("outboundDepartureStation: 0080BL overwrites RCT2", "outboundDepartureStation", Layout | BL,
            u"BL Ab|ibnr:8011160"_s);
        row("outboundDepartureStation: RCT2", "outboundDepartureStation", Head | Layout, u"Berlin Hbf|"_s);
        // Covers both edges of the station number. Eight digits do not fit and are ignored, so no
        // identifier is set; an empty number counts as zero and gives 8000000. As no names are
        // given either, those of the RCT2 layout stay.
        Records longNumber;
        longNumber.bl = blRecord(sBlocks({ { "035", "12345678" }, { "036", "" } }));
        row("outboundDepartureStation: 8-digit number ignored", "outboundDepartureStation", Layout | BL,
            u"Berlin Hbf|"_s, longNumber);
        // The digits replace the end of 8000000: 123 gives 8000123.
        row("outboundArrivalStation: short number right-aligned", "outboundArrivalStation", Layout | BL,
            u"BL An|ibnr:8000123"_s);
        row("outboundArrivalStation: empty number", "outboundArrivalStation", Layout | BL,
            u"München Hbf|ibnr:8000000"_s, longNumber);
        auto fcbArrival = station(u"BL An"_s, u"ibnr:8000123"_s);
        FcbConverter::readArrivalStation(flexOf(flexRecord()).transportDocuments().constFirst(), fcbArrival);
        row("outboundArrivalStation: FCB overwrites", "outboundArrivalStation", all, describe(fcbArrival));

        row("returnDepartureStation: RCT2", "returnDepartureStation", Layout, u"München Hbf|"_s);
        // Block 017 carries no number of its own. Its name equals that of 016, the outbound
        // arrival, so the identifier made from 036 is reused; otherReturn changes the name and
        // must end up without one.
        row("returnDepartureStation: 0080BL name, outbound identifier", "returnDepartureStation", Layout | BL,
            u"BL An|ibnr:8000123"_s);
        Records otherReturn;
        otherReturn.bl = blRecord(sBlocks({ { "016", "BL An" }, { "017", "Anderswo" }, { "036", "123" } }));
        row("returnDepartureStation: other name, no identifier", "returnDepartureStation", Layout | BL, u"Anderswo|"_s,
            otherReturn);
        Records openReturn;
        openReturn.flex = flexRecord(3, "openTicketReturnWithoutRegions");
        // Takes the identifier from the return description of the fixture's first document.
        // std::get throws if the fixture is not version 3 or its first ticket is not an open
        // ticket, so another fixture needs other types here. testFcbPrecondition checks that the
        // parser finds the name Bern and a non-empty identifier.
        auto openFcbReturn = station(u"Bern"_s,
            FcbConverter::fromStationIdentifier(Fcb::v3::CodeTableType::stationUIC,
                std::get<Fcb::v3::OpenTicketData>(
                    std::get<Fcb::v3::UicRailTicketData>(fcbOf(openReturn.flex)).transportDocument.constFirst().ticket)
                    .returnDescription));
        FcbConverter::dropGermanStationIdentifier(openFcbReturn);
        row("returnDepartureStation: FCB open ticket return", "returnDepartureStation", Flex | Layout | BL,
            describe(openFcbReturn), openReturn);
        row("returnArrivalStation: RCT2", "returnArrivalStation", Layout, u"Berlin Hbf|"_s);
        row("returnArrivalStation: 0080BL name, outbound identifier", "returnArrivalStation", Layout | BL,
            u"BL Ab|ibnr:8011160"_s);
        row("returnArrivalStation: FCB open ticket return", "returnArrivalStation", Flex | Layout,
            u"Zürich HB|"_s
                + FcbConverter::toStationIdentifier(Fcb::v3::CodeTableType::stationUIC,
                    std::get<Fcb::v3::OpenTicketData>(std::get<Fcb::v3::UicRailTicketData>(fcbOf(openReturn.flex))
                                                          .transportDocument.constFirst()
                                                          .ticket)
                        .returnDescription),
            openReturn);

        row("seatingType: FCB first", "seatingType", all, FcbConverter::seatingType(fcb));
        row("seatingType: 0080BL S1 gives 1", "seatingType", Layout | BL, u"1"_s);
        Records plainClass;
        plainClass.bl = blRecord(sBlocks({ { "014", "1" } }));
        row("seatingType: 0080BL plain class", "seatingType", Layout | BL, u"1"_s, plainClass);
        // As with 001, an empty 014 ends the search, although the layout offers class 2.
        Records emptyClass;
        emptyClass.bl = blRecord(sBlocks({ { "014", "" } }));
        row("seatingType: empty 014 still wins", "seatingType", Layout | BL, QString(), emptyClass);
        // The 2 is the class of the outbound row; the return row has 1.
        row("seatingType: RCT2 class", "seatingType", Layout | UT, u"2"_s);
        row("seatingType: none", "seatingType", Head | UT, QString());
    }

    void testPrecedence()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, payload);
        QFETCH(QString, expected);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payload));
        // Many rows expect an empty result, which a rejected barcode would give as well, so
        // validity has to be checked first.
        QVERIFY(parser.isValid());
        const auto *mo = &Uic9183Parser::staticMetaObject;
        const auto index = mo->indexOfProperty(property.constData());
        // indexOfProperty() gives -1 for an unknown name, so a typing error in a row fails here
        // instead of reading an invalid property.
        QVERIFY(index >= 0);
        QCOMPARE(describe(mo->property(index).readOnGadget(&parser)), expected);
    }

    void testFcbPrecondition()
    {
        // the FCB rows above only prove precedence when the FCB has these values
        const auto fcb = fcbOf(flexRecord());
        QVERIFY(!FcbConverter::pnr(fcb).isEmpty());
        QVERIFY(!FcbConverter::ticketName(fcb).isEmpty());
        QVERIFY(FcbConverter::validFrom(fcb).isValid());
        QVERIFY(!FcbConverter::person(fcb).familyName().isEmpty());
        // The row where the FCB passes validFrom on depends on this fixture having no start date.
        QVERIFY(!FcbConverter::validFrom(fcbOf(flexRecord(3, "noDocuments"))).isValid());

        Uic9183Parser parser;
        Records openReturn;
        openReturn.flex = flexRecord(3, "openTicketReturnWithoutRegions");
        // With U_FLEX as the sole record, the return stations cannot come from anywhere else.
        parser.parse(Uic9183Writer::barcode(payloadOf(Flex, openReturn)));
        QCOMPARE(parser.returnDepartureStation().name(), u"Bern"_s);
        QVERIFY(!parser.returnDepartureStation().identifier().isEmpty());
        QVERIFY(!parser.returnArrivalStation().identifier().isEmpty());
    }

    void testLayoutProperties()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payloadOf(Head | Layout)));
        QCOMPARE(parser.ticketLayoutVariant().metaType(), QMetaType::fromType<Uic9183TicketLayout>());
        QCOMPARE(parser.rct2TicketVariant().metaType(), QMetaType::fromType<Rct2Ticket>());

        // The same parser is used again on purpose: the layout of the first barcode must not
        // survive the second parse(). Without a layout the variants are invalid, not holders of an
        // empty gadget.
        parser.parse(Uic9183Writer::barcode(payloadOf(Head | BL)));
        QVERIFY(!parser.ticketLayoutVariant().isValid());
        QVERIFY(!parser.rct2TicketVariant().isValid());
        QVERIFY(!parser.ticketLayout().isValid());
    }

    // The parser alone, with no engine anywhere in this program, must read the
    // price of the ticket's face.
    void testRct2Price_data()
    {
        QTest::addColumn<QString>("priceRow");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("currency");
        QTest::newRow("one price") << u"EUR 12,50"_s << 12.5 << u"EUR"_s;
        // Two prices in the field are ambiguous, so none is chosen: the price is NaN and the
        // currency empty.
        QTest::newRow("two prices") << u"EUR 12,50 EUR 3,00"_s << qQNaN() << QString();
    }

    void testRct2Price()
    {
        QFETCH(QString, priceRow);
        QFETCH(double, price);
        QFETCH(QString, currency);

        auto fields = FullLayout;
        fields.push_back({ 13, 52, 19, priceRow });
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Uic9183Writer::layout(fields)));
        QVERIFY(parser.rct2Ticket().isValid());
        // NaN is not equal to itself under ==, so this case is tested with std::isnan().
        if (std::isnan(price)) {
            QVERIFY(std::isnan(parser.rct2Ticket().price()));
        } else {
            QCOMPARE(parser.rct2Ticket().price(), price);
        }
        QCOMPARE(parser.rct2Ticket().currency(), currency);
    }

    // The index is the position in the FCB variant: 0 for 1.3, 1 for version 2 and 2 for version
    // 3. Data that does not decode leaves it at 0, the same as real 1.3 data, so the index means
    // something only together with valid.
    void testFlexVersions_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("index");
        QTest::addColumn<QMetaType>("gadget");

        QTest::newRow("version 3") << flexRecord(3) << true << 2 << QMetaType::fromType<Fcb::v3::UicRailTicketData>();
        QTest::newRow("version 2") << flexRecord(2) << true << 1 << QMetaType::fromType<Fcb::v2::UicRailTicketData>();
        QTest::newRow("version 1.3") << flexRecord(13) << true << 0
                                     << QMetaType::fromType<Fcb::v13::UicRailTicketData>();
        // Neither 7 nor 3 is the usual record version of 1.3 data, yet it must be recognised, so
        // the record version alone cannot decide how to decode.
        QTest::newRow("version 1.3 data in any record version")
            << flexRecord(13, "reservation", 7) << true << 0 << QMetaType::fromType<Fcb::v13::UicRailTicketData>();
        QTest::newRow("version 1.3 data in a version 3 record")
            << flexRecord(13, "reservation", 3) << true << 0 << QMetaType::fromType<Fcb::v13::UicRailTicketData>();
        QTest::newRow("empty record") << Uic9183Writer::record("U_FLEX", 3, {}) << false << 0 << QMetaType();
        QTest::newRow("garbage") << Uic9183Writer::record("U_FLEX", 3, QByteArray(3, '\xff')) << false << 0
                                 << QMetaType();
    }

    void testFlexVersions()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, valid);
        QFETCH(int, index);
        QFETCH(QMetaType, gadget);

        const auto flex = flexOf(record);
        QCOMPARE(flex.isValid(), valid);
        QCOMPARE(int(flex.fcb().index()), index);
        QCOMPARE(flex.fcbVariant().metaType(), gadget);
        if (valid) {
            QCOMPARE(flex.issuingDateTime(), FcbConverter::issuingDateTime(flex.fcb()));
            // Needed besides the comparison above, which two invalid dates would also pass.
            QVERIFY(flex.issuingDateTime().isValid());
            QVERIFY(flex.hasTransportDocument());
            const auto documents = flex.transportDocuments();
            QVERIFY(!documents.isEmpty());
            QVERIFY(documents.constFirst().isValid());
        }
    }

    // An invalid record must be safe to read everywhere.
    void testInvalidFlex_data()
    {
        QTest::addColumn<QByteArray>("record");
        // The empty array is a marker: testInvalidFlex turns it into a default-constructed
        // Uic9183Flex and never makes a block from it.
        QTest::newRow("default constructed") << QByteArray();
        // Ends after the identifier and version, before the length field that a record header
        // needs.
        QTest::newRow("not a record") << QByteArray("U_FLEX03");
        QTest::newRow("undecodable") << Uic9183Writer::record("U_FLEX", 3, "\xff\xff\xff\xff");
    }

    void testInvalidFlex()
    {
        QFETCH(QByteArray, record);
        const auto flex = record.isEmpty() ? Uic9183Flex() : flexOf(record);
        QVERIFY(!flex.isValid());
        QVERIFY(!flex.fcbVariant().isValid());
        QVERIFY(!flex.issuingDateTime().isValid());
        QVERIFY(!flex.hasTransportDocument());
        QVERIFY(flex.transportDocuments().isEmpty());
        // the held value is an undecoded one, which every reader takes as empty
        QVERIFY(!std::visit([](const auto &d) { return d.isValid(); }, flex.fcb()));
        QVERIFY(FcbConverter::pnr(flex.fcb()).isEmpty());
        QVERIFY(!FcbConverter::validFrom(flex.fcb()).isValid());

        // Copying must work without decoded data, too.
        const auto copy = flex;
        QVERIFY(!copy.isValid());
    }

    void testScriptBlock()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payloadOf(Head | Flex)));
        const auto v = parser.block(u"U_FLEX"_s);
        QCOMPARE(v.metaType(), QMetaType::fromType<Uic9183Flex>());
        // Reads the property the way a script would. readOnGadget() takes an untyped pointer, so
        // the type check above has to come first. The result must be the concrete version 3 type,
        // not the std::variant around it.
        const auto fcb = Uic9183Flex::staticMetaObject.property(Uic9183Flex::staticMetaObject.indexOfProperty("fcb"))
                             .readOnGadget(v.constData());
        QCOMPARE(fcb.metaType(), QMetaType::fromType<Fcb::v3::UicRailTicketData>());

        Records bad;
        bad.flex = Uic9183Writer::record("U_FLEX", 3, "\xff\xff");
        parser.parse(Uic9183Writer::barcode(payloadOf(Head | Flex, bad)));
        // An undecodable record gives an invalid QVariant, not a Uic9183Flex that reports itself
        // invalid, so a script can test the result directly.
        QVERIFY(!parser.block(u"U_FLEX"_s).isValid());
    }
};

// Runs with a QCoreApplication, so no display is needed. The class is declared in a .cpp file,
// which is why the moc output has to be included below.
QTEST_GUILESS_MAIN(Uic9183AccessorsTest)

#include "tst_uic9183accessors.moc"
