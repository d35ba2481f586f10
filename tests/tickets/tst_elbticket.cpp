/*
 * Checks the ELB ticket parser against tickets put together from fixed-width text fields. header()
 * gives 49 bytes and segment() 36, so a ticket with one segment has 85 bytes and one with two has
 * 121; the offsets in the tests count on these sizes. Most tests are pairs of a data function and
 * a slot that parses one ticket per row. Dates need a context date besides the ticket, because the
 * barcode holds one digit of the year and day numbers.
 */
#include "tickets/elb/elbticket.h"

#include <QMetaProperty>
#include <QTest>

using namespace Tavimo;
using namespace Qt::StringLiterals;

// The defaults make a valid segment, so a test sets just the field it is about. The widths are
// applied in segment().
struct ElbSegmentFields
{
    QByteArray departure = "FRPNO";
    QByteArray arrival = "FRLYS";
    QByteArray train = "006641";
    QByteArray security = "A1B2";
    QByteArray day = "123";
    QByteArray coach = "011";
    QByteArray seat = "084";
    QByteArray travelClass = "2";
    QByteArray tariff = "PT00";
    QByteArray service = "SC";
};

// Pads with spaces or cuts to the width, so a value of the wrong length cannot shift the fields
// after it.
static QByteArray fixed(const QByteArray &value, qsizetype width)
{
    return value.leftJustified(width, ' ', true);
}

static QByteArray segment(const ElbSegmentFields &s = {})
{
    // The widths add up to 36. In the first segment, which starts at offset 49, the train number
    // is at 59 to 64 and the service at 83 and 84.
    return fixed(s.departure, 5) + fixed(s.arrival, 5) + fixed(s.train, 6) + fixed(s.security, 4) + fixed(s.day, 3)
        + fixed(s.coach, 3) + fixed(s.seat, 3) + fixed(s.travelClass, 1) + fixed(s.tariff, 4) + fixed(s.service, 2);
}

// The header: emitted on day 120 of a year ending in 4, valid from day 121 to day 130.
static QByteArray header(const QByteArray &sequence = "11", const QByteArray &days = "4120121130")
{
    // Offsets that the tests below rely on: PNR 4, specimen 19, barcode version 20, sequence 21,
    // adults 35, children 37 and days 39. The ten day characters are one year digit and three day
    // numbers of three digits each.
    return "e"
           "H"
           "AB"
           "QXRTZA"
           "123456789"
           "0"
           "2"
        + fixed(sequence, 2)
        + "FUTUREUSE."
          "AD"
          "01"
          "02"
        + fixed(days, 10);
}

template<typename T>
static QVariant readProperty(const T &gadget, const char *name)
{
    // An unknown name gives an invalid QVariant, so a misspelt or removed property fails the
    // comparison instead of being read at index -1.
    const auto idx = T::staticMetaObject.indexOfProperty(name);
    return idx < 0 ? QVariant() : T::staticMetaObject.property(idx).readOnGadget(&gadget);
}

class ELBTicketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void header_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("id") << u"idFormat"_s << QVariant(u"e"_s);
        QTest::newRow("pectab") << u"pectabCode"_s << QVariant(u"H"_s);
        QTest::newRow("ticket code") << u"ticketCode"_s << QVariant(u"AB"_s);
        QTest::newRow("pnr") << u"pnr"_s << QVariant(u"QXRTZA"_s);
        QTest::newRow("tcn") << u"tcnCode"_s << QVariant(u"123456789"_s);
        QTest::newRow("specimen") << u"specimen"_s << QVariant(0);
        QTest::newRow("barcode version") << u"barcodeVersion"_s << QVariant(2);
        QTest::newRow("current") << u"sequenceNumberCurrent"_s << QVariant(1);
        QTest::newRow("total") << u"sequenceNumberTotal"_s << QVariant(1);
        QTest::newRow("future use") << u"futureUse"_s << QVariant(u"FUTUREUSE."_s);
        QTest::newRow("traveler type") << u"travelerType"_s << QVariant(u"AD"_s);
        QTest::newRow("adults") << u"numberAdults"_s << QVariant(1);
        QTest::newRow("children") << u"numberChildren"_s << QVariant(2);
        QTest::newRow("year") << u"year"_s << QVariant(4);
        QTest::newRow("emission") << u"emissionDay"_s << QVariant(120);
        QTest::newRow("begin") << u"beginValidityDay"_s << QVariant(121);
        QTest::newRow("end") << u"endValidityDay"_s << QVariant(130);
    }
    void header()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside this class.
        const auto ticket = ELBTicket::parse(::header() + segment());
        QVERIFY(ticket);
        QCOMPARE(readProperty(*ticket, name.toLatin1().constData()), expected);
    }

    void segments()
    {
        ElbSegmentFields second;
        second.departure = "FRLYS";
        second.arrival = "ITMIL";
        second.day = "124";
        second.travelClass = "1";
        // Both sequence digits are 2 to go with two segments; parse_data shows that "12" with a
        // single segment is refused.
        const QByteArray data = ::header("22") + segment() + segment(second);
        ELBTicketSegment s1;
        ELBTicketSegment s2;
        {
            // The ticket lives in this inner block alone, while the segments are declared outside
            // it and outlive it.
            const auto ticket = ELBTicket::parse(data);
            QVERIFY(ticket);
            QCOMPARE(ticket->rawData(), QString::fromLatin1(data));
            s1 = ticket->segment1();
            s2 = ticket->segment2();
        }
        // The segments keep the bytes after the ticket is gone.
        QVERIFY(s1.isValid());
        QCOMPARE(s1.departureStation(), u"FRPNO"_s);
        QCOMPARE(s1.arrivalStation(), u"FRLYS"_s);
        QCOMPARE(s1.trainNumber(), u"006641"_s);
        QCOMPARE(s1.securityCode(), u"A1B2"_s);
        QCOMPARE(s1.departureDay(), 123);
        QCOMPARE(s1.coachNumber(), u"011"_s);
        QCOMPARE(s1.seatNumber(), u"084"_s);
        QCOMPARE(s1.classOfTransport(), u"2"_s);
        QCOMPARE(s1.tariffCode(), u"PT00"_s);
        QCOMPARE(s1.classOfService(), u"SC"_s);
        QVERIFY(s2.isValid());
        QCOMPARE(s2.arrivalStation(), u"ITMIL"_s);
        // The last field ends on the last byte.
        QCOMPARE(s2.classOfService(), u"SC"_s);
        // The header's year digit 4 with a context in June 2024 gives 2024, a leap year, in which
        // day 124 is 3 May.
        QCOMPARE(s2.departureDate(QDateTime({ 2024, 6, 1 }, {})), QDate(2024, 5, 3));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");

        const QByteArray good = ::header() + segment();
        // Changes one byte in a copy, so the rows stay independent of each other and the length
        // remains 85.
        const auto with = [&good](qsizetype pos, char c) {
            auto d = good;
            d[pos] = c;
            return d;
        };
        QTest::newRow("85 bytes") << good << true;
        QTest::newRow("84 bytes") << good.left(84) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no e") << with(0, 'E') << false;
        // Offset 60 lies within the train number, a text field, so these three rows test the
        // allowed range of characters and not the parsing of a number.
        QTest::newRow("tab") << with(60, '\t') << false;
        QTest::newRow("byte above 126") << with(60, char(0xC3)) << false;
        QTest::newRow("DEL") << with(60, char(127)) << false;
        QTest::newRow("specimen 1") << with(19, '1') << true;
        QTest::newRow("specimen 2") << with(19, '2') << false;
        QTest::newRow("barcode version 1") << with(20, '1') << false;
        QTest::newRow("barcode version letter") << with(20, 'X') << false;
        QTest::newRow("sequence 0 of 0") << ::header("00") + segment() << false;
        QTest::newRow("sequence 1 of 1") << ::header("11") + segment() << true;
        // The order of the digits matters: "21" is accepted with one segment, "12" is not.
        QTest::newRow("sequence 2 of 1") << ::header("21") + segment() << true;
        QTest::newRow("sequence 1 of 2") << ::header("12") + segment() << false;
        // Offset 36 is the second digit of the adult count, and 48 is the last digit of the final
        // validity day.
        QTest::newRow("letter in the counts") << with(36, 'A') << false;
        QTest::newRow("letter in the days") << with(48, 'A') << false;
        ElbSegmentFields s;
        s.travelClass = "3";
        QTest::newRow("class 3") << ::header() + segment(s) << false;
        // Restores the valid class, so that the next rows are refused for their day alone.
        s = {};
        s.day = "000";
        QTest::newRow("departure day 0") << ::header() + segment(s) << false;
        s.day = "ABC";
        QTest::newRow("departure day not a number") << ::header() + segment(s) << false;
        // A bad or cut-off second segment does not spoil the ticket; parse() checks that
        // segment2() is then invalid.
        QTest::newRow("second segment invalid") << good + QByteArray(36, 'X') << true;
        QTest::newRow("second segment truncated") << good + segment().left(20) << true;
    }
    void parse()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);

        // The quick check looks at the length and the first byte, so it also accepts tickets that
        // parse() refuses, such as the one with class 3.
        QCOMPARE(ELBTicket::maybeELBTicket(data), data.size() >= 85 && data.startsWith('e'));
        const auto ticket = ELBTicket::parse(data);
        QCOMPARE(ticket.has_value(), valid);
        if (ticket) {
            QCOMPARE(ticket->segment1().isValid(), true);
            // The length is tested first, so a segment at offset 85 is built directly just when
            // all of its 36 bytes are there.
            QCOMPARE(ticket->segment2().isValid(), data.size() >= 121 && ELBTicketSegment(data, 85).isValid());
        }
    }

    void readers_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");

        QTest::newRow("inside") << 35 << 2 << u"01"_s << 1;
        // Text that is in range but not numeric reads as 0, whereas a range outside the ticket
        // reads as -1.
        QTest::newRow("not a number") << 4 << 6 << u"QXRTZA"_s << 0;
        QTest::newRow("ends at the end") << 83 << 2 << u"SC"_s << 0;
        // The ticket has 85 bytes, and 84 + 2 is one past its end.
        QTest::newRow("beyond the end") << 84 << 2 << QString() << -1;
        QTest::newRow("negative offset") << -1 << 2 << QString() << -1;
        // Adding offset and length as int would overflow here, so a bounds check on the plain sum
        // could let this through.
        QTest::newRow("huge length") << 1 << std::numeric_limits<int>::max() << QString() << -1;
        QTest::newRow("negative length reads to the end") << 83 << -1 << u"SC"_s << -1;
        // Offset 85 is exactly the end and gives an empty string that is not null; 86 is past it
        // and gives a null one.
        QTest::newRow("negative length at the end") << 85 << -1 << u""_s << -1;
        QTest::newRow("negative length beyond the end") << 86 << -1 << QString() << -1;
    }
    void readers()
    {
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, text);
        QFETCH(int, number);

        const auto ticket = ELBTicket::parse(::header() + segment());
        QVERIFY(ticket);
        QCOMPARE(ticket->readString(offset, length), text);
        // QString treats null and empty as equal, so the comparison above cannot tell these two
        // cases apart.
        QCOMPARE(ticket->readString(offset, length).isNull(), text.isNull());
        QCOMPARE(ticket->readNumber(offset, length), number);
    }

    void dates_data()
    {
        QTest::addColumn<QByteArray>("days");
        QTest::addColumn<QDate>("context");
        QTest::addColumn<QDate>("emission");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("until");

        // The digit 5 could mean 2025, but that lies after the context date, so 2015 is expected.
        // Day 120 is 30 April there, as 2015 is not a leap year.
        QTest::newRow("digit 5 in 2024: previous decade")
            << QByteArray("5120121130") << QDate(2024, 6, 1) << QDate(2015, 4, 30)
            << QDateTime({ 2015, 5, 1 }, { 0, 0 }) << QDateTime({ 2015, 5, 10 }, { 0, 0 });
        QTest::newRow("digit 3 in 2024") << QByteArray("3120121130") << QDate(2024, 6, 1) << QDate(2023, 4, 30)
                                         << QDateTime({ 2023, 5, 1 }, { 0, 0 }) << QDateTime({ 2023, 5, 10 }, { 0, 0 });
        // Day 10 is before the emission day 350, so the validity begins in 2025.
        QTest::newRow("validity begins the next year")
            << QByteArray("4350010020") << QDate(2024, 12, 20) << QDate(2024, 12, 15)
            << QDateTime({ 2025, 1, 10 }, { 0, 0 }) << QDateTime({ 2025, 1, 20 }, { 0, 0 });
        // The validity begins on day 360, still in 2024, but its end on day 5 is smaller and so
        // falls in 2025.
        QTest::newRow("validity ends the next year")
            << QByteArray("4350360005") << QDate(2024, 12, 20) << QDate(2024, 12, 15)
            << QDateTime({ 2024, 12, 25 }, { 0, 0 }) << QDateTime({ 2025, 1, 5 }, { 0, 0 });
    }
    void dates()
    {
        QFETCH(QByteArray, days);
        QFETCH(QDate, context);
        QFETCH(QDate, emission);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, until);

        const auto ticket = ELBTicket::parse(::header("11", days) + segment());
        QVERIFY(ticket);
        const auto ctx = context.startOfDay();
        QCOMPARE(ticket->emissionDate(ctx), emission);
        QCOMPARE(ticket->validFromDate(ctx), from);
        // The end of validity is expected as midnight at the start of the last day, not at its
        // close.
        QCOMPARE(ticket->validUntilDate(ctx), until);
    }

    void departureDate_data()
    {
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QDate>("expected");
        // The ticket is emitted on day 120 of 2024. Day 200 is later and stays in that year, 18
        // July; day 10 is earlier and moves to 2025.
        QTest::newRow("after the emission") << QByteArray("200") << QDate(2024, 7, 18);
        QTest::newRow("before the emission: next year") << QByteArray("010") << QDate(2025, 1, 10);
    }
    void departureDate()
    {
        QFETCH(QByteArray, day);
        QFETCH(QDate, expected);
        ElbSegmentFields s;
        s.day = day;
        const auto ticket = ELBTicket::parse(::header() + segment(s));
        QVERIFY(ticket);
        QCOMPARE(ticket->segment1().departureDate(QDateTime({ 2024, 6, 1 }, {})), expected);
        // A default-constructed segment has no ticket data to work from and must give an invalid
        // date.
        QCOMPARE(ELBTicketSegment().departureDate(QDateTime({ 2024, 6, 1 }, {})), QDate());
    }
};

QTEST_GUILESS_MAIN(ELBTicketTest)
#include "tst_elbticket.moc"
