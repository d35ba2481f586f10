/*
 * Builds small ticket layouts from positioned text fields and checks what Rct2Ticket reads back
 * from them. A field is given as row, column, width and text, so a test decides exactly what
 * stands where on the printed grid. Most cases go from a table of fields through ticketOf()
 * straight to the ticket class; two go through a complete barcode and Uic9183Parser, which applies
 * validity rules of its own. Expected values that are null, empty or NaN state that a reading has
 * to be refused rather than guessed.
 */
#include "shared/uic9183writer.h"
#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183parser.h"

#include <QTest>

#include <cmath>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183LayoutField;
using TestSupport::Uic9183Writer;

using FieldList = QList<Uic9183LayoutField>;
// Lets test columns and QFETCH carry whole field lists. The macro specialises a Qt template, so it
// has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(FieldList)

namespace {
// Writes the fields into a layout record and reads it back as a block at offset 0, with no header
// or barcode around it. No issuing date reaches the ticket this way, so years must come from the
// text itself or from a later setContextDate().
Rct2Ticket ticketOf(const FieldList &fields, const QByteArray &standard = "RCT2")
{
    const auto record = Uic9183Writer::layout(fields, standard);
    return Rct2Ticket(Uic9183TicketLayout(Uic9183Block(record, 0)));
}

// A two-way ticket with the outbound trip on row 6 and the return on row 7, in the same columns.
// The trip dates have no year: "01.02" becomes 1 February 2024 through the validity text on row 3.
// Times and classes differ between the two rows, so a mix-up of rows shows.
const FieldList FullTicket {
    { 0, 14, 38, u"TICKET + RESERVATION"_s },
    { 0, 52, 19, u"Erika Mustermann"_s },
    { 3, 1, 48, u"Gültig vom 01.02.2024 bis 03.02.2024"_s },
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
    { 8, 0, 72, u"ZUG 123 ICE WAGEN 5 PLATZ 45, 46"_s },
    { 13, 52, 19, u"***EUR 49,90***"_s },
};
} // namespace

class Rct2TicketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFullTicket()
    {
        const auto t = ticketOf(FullTicket);
        QVERIFY(t.isValid());
        // The combined type matters beyond this line: whether train, coach and seat are read from
        // row 8 depends on it, as testTrain() shows.
        QCOMPARE(t.type(), Rct2Ticket::TransportReservation);
        QCOMPARE(t.title(), u"TICKET + RESERVATION"_s);
        QCOMPARE(t.passengerName(), u"Erika Mustermann"_s);
        QCOMPARE(t.firstDayOfValidity(), QDate(2024, 2, 1));
        QCOMPARE(t.outboundDepartureTime(), QDateTime({ 2024, 2, 1 }, { 10, 15 }));
        QCOMPARE(t.outboundArrivalTime(), QDateTime({ 2024, 2, 1 }, { 14, 30 }));
        QCOMPARE(t.outboundDepartureStation(), u"Berlin Hbf"_s);
        QCOMPARE(t.outboundArrivalStation(), u"München Hbf"_s);
        QCOMPARE(t.outboundClass(), u"2"_s);
        QCOMPARE(t.returnDepartureTime(), QDateTime({ 2024, 2, 3 }, { 16, 0 }));
        QCOMPARE(t.returnArrivalTime(), QDateTime({ 2024, 2, 3 }, { 20, 45 }));
        QCOMPARE(t.returnDepartureStation(), u"München Hbf"_s);
        QCOMPARE(t.returnArrivalStation(), u"Berlin Hbf"_s);
        QCOMPARE(t.returnClass(), u"1"_s);
        // Row 8 prints "ZUG 123 ICE"; the category behind the number moves in front of it.
        QCOMPARE(t.trainNumber(), u"ICE 123"_s);
        QCOMPARE(t.coachNumber(), u"5"_s);
        QCOMPARE(t.seatNumber(), u"45, 46"_s);
        // "***EUR 49,90***" loses its asterisks, and the decimal comma is understood, giving 49.9.
        QCOMPARE(t.price(), 49.9);
        QCOMPARE(t.currency(), u"EUR"_s);

        // scripts read the same through the properties
        const auto v = QVariant::fromValue(t);
        // Looks the property up by name. If it were renamed while the getter stayed, the index
        // would be -1 and the result an empty string, so this check fails where the direct calls
        // above still pass.
        const auto *mo = QMetaType::fromType<Rct2Ticket>().metaObject();
        QCOMPARE(mo->property(mo->indexOfProperty("trainNumber")).readOnGadget(v.constData()).toString(), u"ICE 123"_s);
    }

    void testParserAccessors()
    {
        Uic9183Parser parser;
        // Both records are joined before they are wrapped, so the parser has to find the layout
        // behind a header.
        parser.parse(Uic9183Writer::barcode(
            Uic9183Writer::head("1080", "ABC123", "010220240800") + Uic9183Writer::layout(FullTicket)));
        QCOMPARE(parser.name(), u"TICKET + RESERVATION"_s);
        QCOMPARE(parser.person().name(), u"Erika Mustermann"_s);
        // The two dates of row 3 are widened to whole days, from midnight on the first to the last
        // second of the other.
        QCOMPARE(parser.validFrom(), QDateTime({ 2024, 2, 1 }, { 0, 0 }));
        QCOMPARE(parser.validUntil(), QDateTime({ 2024, 2, 3 }, { 23, 59, 59 }));
        QCOMPARE(parser.outboundDepartureStation().name(), u"Berlin Hbf"_s);
        QCOMPARE(parser.returnArrivalStation().name(), u"Berlin Hbf"_s);
        // This is the class of the outbound trip; the return trip of the same ticket has class
        // "1".
        QCOMPARE(parser.seatingType(), u"2"_s);
        QCOMPARE(parser.rct2TicketVariant().value<Rct2Ticket>().trainNumber(), u"ICE 123"_s);
    }

    void testParserValidity_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("until");

        // Pieces shared by the rows below. Their dates lack a year and get 2025 from row 3.
        const Uic9183LayoutField departure[] = { { 6, 1, 5, u"05.03"_s }, { 6, 7, 5, u"07:30"_s } };
        const Uic9183LayoutField arrival[] = { { 6, 52, 5, u"05.03"_s }, { 6, 58, 5, u"09:00"_s } };
        // A bare year would mean a start on 1 January. With no station named, the trip itself is
        // the better answer: 07:30 to 09:00 on 5 March 2025.
        QTest::newRow("year only, no station: the departure")
            << FieldList { { 3, 1, 48, u"2025"_s }, departure[0], departure[1], arrival[0], arrival[1] }
            << QDateTime({ 2025, 3, 5 }, { 7, 30 }) << QDateTime({ 2025, 3, 5 }, { 9, 0 });
        // Once a station is printed, the departure no longer narrows the validity, which starts on
        // 1 January 2025. There is neither an end date nor an arrival, so the end stays null.
        QTest::newRow("year only with a station")
            << FieldList { { 3, 1, 48, u"2025"_s }, departure[0], departure[1], { 6, 13, 17, u"Wien"_s } }
            << QDateTime({ 2025, 1, 1 }, { 0, 0 }) << QDateTime();
        // No spaces surround the dash, yet both dates must be found.
        QTest::newRow("end date after a dash")
            << FieldList { { 3, 1, 48, u"10.03.2025-12.03.2025"_s } } << QDateTime({ 2025, 3, 10 }, { 0, 0 })
            << QDateTime({ 2025, 3, 12 }, { 23, 59, 59 });
    }
    void testParserValidity()
    {
        QFETCH(FieldList, fields);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, until);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Uic9183Writer::head() + Uic9183Writer::layout(fields)));
        QCOMPARE(parser.validFrom(), from);
        QCOMPARE(parser.validUntil(), until);
    }

    void testType_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<Rct2Ticket::Type>("type");

        QTest::newRow("capitals and spaces, exact")
            << FieldList { { 0, 14, 38, u"TICKET + RESERVATION"_s } } << Rct2Ticket::TransportReservation;
        // The title breaks off within the second word. "Reservati" must still be enough for the
        // combined type, although "Ticket" alone would already match Transport.
        QTest::newRow("cut compound") << FieldList { { 0, 14, 38, u"Ticket+Reservati"_s } }
                                      << Rct2Ticket::TransportReservation;
        QTest::newRow("German compound") << FieldList { { 0, 14, 38, u"Fahrschein + Reservierung"_s } }
                                         << Rct2Ticket::TransportReservation;
        QTest::newRow("Hungarian compound")
            << FieldList { { 0, 14, 38, u"MENETJEGY + HELYJEGY"_s } } << Rct2Ticket::TransportReservation;
        QTest::newRow("ticket") << FieldList { { 0, 14, 38, u"Fahrkarte"_s } } << Rct2Ticket::Transport;
        QTest::newRow("Czech ticket") << FieldList { { 0, 14, 38, u"JIZDENKA"_s } } << Rct2Ticket::Transport;
        QTest::newRow("word within the title")
            << FieldList { { 0, 14, 38, u"Billet 2. Klasse"_s } } << Rct2Ticket::Transport;
        QTest::newRow("reservation only") << FieldList { { 0, 14, 38, u"Reservierung"_s } } << Rct2Ticket::Reservation;
        QTest::newRow("Hungarian reservation") << FieldList { { 0, 14, 38, u"Helyjegy"_s } } << Rct2Ticket::Reservation;
        QTest::newRow("title on row 1") << FieldList { { 1, 14, 38, u"Reservation"_s } } << Rct2Ticket::Reservation;
        QTest::newRow("upgrade") << FieldList { { 0, 14, 38, u"Upgrade"_s } } << Rct2Ticket::Upgrade;
        QTest::newRow("supplement") << FieldList { { 0, 14, 38, u"Aufpreis 1. Klasse"_s } } << Rct2Ticket::Upgrade;
        // Row 0 alone would give Transport. Upgrade wins from row 1, so the order of the key words
        // counts before the order of the rows.
        QTest::newRow("key word order over rows")
            << FieldList { { 0, 14, 38, u"Ticket"_s }, { 1, 14, 38, u"Upgrade"_s } } << Rct2Ticket::Upgrade;
        QTest::newRow("rail pass") << FieldList { { 0, 14, 38, u"INTERRAIL"_s } } << Rct2Ticket::RailPass;
        // The field starts four columns left of the other titles, so part of the word falls
        // outside the title columns. What is left must still be recognised.
        QTest::newRow("field cut by the title columns")
            << FieldList { { 0, 10, 20, u"Fahrschein"_s } } << Rct2Ticket::Transport;
        QTest::newRow("Dutch words with a space")
            << FieldList { { 0, 14, 38, u"Enkele reis"_s } } << Rct2Ticket::Transport;
        QTest::newRow("Slovak words with a space")
            << FieldList { { 0, 14, 38, u"Cestovny listok"_s } } << Rct2Ticket::Transport;
        // A title without a known word gives Unknown; there is no fallback to Transport.
        QTest::newRow("no key word") << FieldList { { 0, 14, 38, u"Kaartje"_s } } << Rct2Ticket::Unknown;
        QTest::newRow("empty layout") << FieldList {} << Rct2Ticket::Unknown;
    }
    void testType()
    {
        QFETCH(FieldList, fields);
        QFETCH(Rct2Ticket::Type, type);
        QCOMPARE(ticketOf(fields).type(), type);
    }

    void testValidity_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QDate>("date");

        // The year 24 must become 2024; QDate parsing on its own puts two-digit years into the
        // 1900s.
        QTest::newRow("words then a short date") << u"Gültig ab 01.02.24"_s << QDate(2024, 2, 1);
        QTest::newRow("full date") << u"VALID 15.03.2025"_s << QDate(2025, 3, 15);
        QTest::newRow("slashes") << u"von 01/02/2024"_s << QDate(2024, 2, 1);
        // A lone year stands for its first day.
        QTest::newRow("year only") << u"2025 gültig"_s << QDate(2025, 1, 1);
        QTest::newRow("no digits") << u"ohne Datum"_s << QDate();
        // A digit in the text is not enough: without a date or a year the result is null, not a
        // guess.
        QTest::newRow("digits but no date") << u"Nr 9"_s << QDate();
    }
    void testValidity()
    {
        QFETCH(QString, row);
        QFETCH(QDate, date);
        QCOMPARE(ticketOf({ { 3, 1, 48, row } }).firstDayOfValidity(), date);
    }

    void testTimes_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QDateTime>("context");
        QTest::addColumn<QDateTime>("departure");
        QTest::addColumn<QDateTime>("arrival");

        // 2 January lies before the validity start of 28 December 2024 if the same year is used,
        // so the trip moves to 2025.
        QTest::newRow("departure in the next year")
            << FieldList { { 3, 1, 20, u"28.12.2024"_s }, { 6, 1, 5, u"02.01"_s }, { 6, 7, 5, u"10:15"_s } }
            << QDateTime() << QDateTime({ 2025, 1, 2 }, { 10, 15 }) << QDateTime();
        // The arrival is placed relative to the departure, not to the validity start. Departure on
        // 31.12 falls in 2025; "01.01" would also fit 2025, but that is before the departure, so
        // it becomes 2026.
        QTest::newRow("overnight across the new year")
            << FieldList { { 3, 1, 20, u"01.01.2025"_s }, { 6, 1, 5, u"31.12"_s }, { 6, 7, 5, u"23:00"_s },
                   { 6, 52, 5, u"01.01"_s }, { 6, 58, 5, u"06:00"_s } }
            << QDateTime() << QDateTime({ 2025, 12, 31 }, { 23, 0 }) << QDateTime({ 2026, 1, 1 }, { 6, 0 });
        // 24:00 is no valid QTime, so the arrival is null. The departure must not be lost with it.
        QTest::newRow("arrival at 24:00") << FieldList { { 3, 1, 20, u"01.02.2025"_s }, { 6, 1, 5, u"01.02"_s },
            { 6, 7, 5, u"20:00"_s }, { 6, 52, 5, u"01.02"_s }, { 6, 58, 5, u"24:00"_s } }
                                          << QDateTime() << QDateTime({ 2025, 2, 1 }, { 20, 0 }) << QDateTime();
        // The day comes first with a slash too: "03/02" is 3 February. A dot is accepted between
        // hours and minutes.
        QTest::newRow("other separators")
            << FieldList { { 3, 1, 20, u"01.02.2025"_s }, { 6, 1, 5, u"03/02"_s }, { 6, 7, 5, u"07.45"_s } }
            << QDateTime() << QDateTime({ 2025, 2, 3 }, { 7, 45 }) << QDateTime();
        // Row 3 is absent here, so the year comes from the context date.
        QTest::newRow("issuing date as reference")
            << FieldList { { 6, 1, 5, u"10-05"_s }, { 6, 7, 5, u"08:00"_s } } << QDateTime({ 2024, 5, 1 }, { 9, 0 })
            << QDateTime({ 2024, 5, 10 }, { 8, 0 }) << QDateTime();
        // Day and time are readable, but with neither a validity text nor a context date there is
        // no year, and the result is null.
        QTest::newRow("no reference at all") << FieldList { { 6, 1, 5, u"10.05"_s }, { 6, 7, 5, u"08:00"_s } }
                                             << QDateTime() << QDateTime() << QDateTime();
    }
    void testTimes()
    {
        QFETCH(FieldList, fields);
        QFETCH(QDateTime, context);
        QFETCH(QDateTime, departure);
        QFETCH(QDateTime, arrival);

        auto t = ticketOf(fields);
        // The copy is taken before the context is set, and the checks use the copy: copies share
        // their data, so the context must reach it. The row with the issuing date proves this,
        // since it would yield null without a context.
        const auto copy = t;
        t.setContextDate(context);
        QCOMPARE(copy.outboundDepartureTime(), departure);
        QCOMPARE(copy.outboundArrivalTime(), arrival);
    }

    void testTrain_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QString>("train");
        QTest::addColumn<QString>("coach");
        QTest::addColumn<QString>("seat");

        // What may be read from row 8 depends on the ticket type, so every row needs a title; this
        // one allows train, coach and seat.
        const Uic9183LayoutField reservation { 0, 14, 38, u"Reservierung"_s };
        QTest::newRow("pattern without category")
            << FieldList { reservation, { 8, 0, 72, u"ZUG 123 WAGEN 5 PLATZ 45"_s } } << u"123"_s << u"5"_s << u"45"_s;
        QTest::newRow("pattern with category")
            << FieldList { reservation, { 8, 0, 72, u"Zug 123 ICE Wagen 5 Platz 45, 46"_s } } << u"ICE 123"_s << u"5"_s
            << u"45, 46"_s;
        // Without the ZUG/WAGEN/PLATZ wording, values are taken by position: number at column 7,
        // category at 13, coach at 26, seat at 48.
        QTest::newRow("fixed columns") << FieldList { reservation, { 8, 7, 5, u"576"_s }, { 8, 13, 3, u"ICE"_s },
            { 8, 26, 3, u"12"_s }, { 8, 48, 23, u"33 Fenster"_s } }
                                       << u"ICE 576"_s << u"12"_s << u"33 Fenster"_s;
        // The first field fills columns 1 to 6 with two blanks and "1234", and "56" follows at
        // column 7. The digits touch, so they form one number, 123456.
        QTest::newRow("number begun in the column before")
            << FieldList { reservation, { 8, 1, 6, u"  1234"_s }, { 8, 7, 5, u"56"_s } } << u"123456"_s << QString()
            << QString();
        // With row 8 empty, the seat text is gathered from the two rows below; the rows are joined
        // by a space and the double blank shrinks to one.
        QTest::newRow("seat on rows 9 and 10")
            << FieldList { reservation, { 9, 32, 20, u"Platz  12"_s }, { 10, 32, 20, u"Gang"_s } } << QString()
            << QString() << u"Platz 12 Gang"_s;
        QTest::newRow("transport ticket has none")
            << FieldList { { 0, 14, 38, u"Fahrkarte"_s }, { 8, 0, 72, u"ZUG 123 WAGEN 5 PLATZ 45"_s } } << QString()
            << QString() << QString();
        // Coach and seat are printed but not reported for this type.
        QTest::newRow("upgrade has a train only")
            << FieldList { { 0, 14, 38, u"Upgrade"_s }, { 8, 0, 72, u"ZUG 123 WAGEN 5 PLATZ 45"_s } } << u"123"_s
            << QString() << QString();
    }
    void testTrain()
    {
        QFETCH(FieldList, fields);
        QFETCH(QString, train);
        QFETCH(QString, coach);
        QFETCH(QString, seat);

        const auto t = ticketOf(fields);
        QCOMPARE(t.trainNumber(), train);
        QCOMPARE(t.coachNumber(), coach);
        QCOMPARE(t.seatNumber(), seat);
    }

    void testTexts_data()
    {
        QTest::addColumn<FieldList>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("passenger");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("travelClass");

        // The name starts at column 18, and the last two letters, at columns 37 and 38, are
        // dropped from a rail pass title. The text at the station position is ignored for this
        // type.
        QTest::newRow("rail pass has no stations")
            << FieldList { { 0, 14, 38, u"    INTERRAIL Global Pass"_s }, { 6, 13, 17, u"Wien"_s } }
            << u"INTERRAIL Global Pa"_s << QString() << QString() << QString() << QString();
        QTest::newRow("asterisks are no text") << FieldList { { 0, 18, 20, u"Fahrkarte"_s }, { 6, 13, 17, u"*****"_s },
            { 6, 34, 17, u"Graz"_s }, { 6, 66, 5, u"***"_s } }
                                               << u"Fahrkarte"_s << QString() << QString() << u"Graz"_s << QString();
        // The 29 characters starting at column 13 run past column 34, where the arrival station
        // begins. They must stay whole in the departure, and the overhang must not appear as an
        // arrival.
        QTest::newRow("single station field beyond its column")
            << FieldList { { 1, 18, 20, u"Fahrkarte"_s }, { 6, 13, 19, u"Frankfurt(M) Flughafen Fernbf"_s } }
            << u"Fahrkarte"_s << QString() << u"Frankfurt(M) Flughafen Fernbf"_s << QString() << QString();
        // A date standing where the name belongs is not taken for a passenger.
        QTest::newRow("date in the name column")
            << FieldList { { 0, 14, 38, u"Ticket"_s }, { 0, 52, 19, u"12.05.1980"_s } } << u"Ticket"_s << QString()
            << QString() << QString() << QString();
    }
    void testTexts()
    {
        QFETCH(FieldList, fields);
        QFETCH(QString, title);
        QFETCH(QString, passenger);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, travelClass);

        const auto t = ticketOf(fields);
        QCOMPARE(t.title(), title);
        QCOMPARE(t.passengerName(), passenger);
        QCOMPARE(t.outboundDepartureStation(), from);
        QCOMPARE(t.outboundArrivalStation(), to);
        QCOMPARE(t.outboundClass(), travelClass);
    }

    void testPrice_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("currency");

        QTest::newRow("between asterisks") << u"**12,50 EUR**"_s << 12.5 << u"EUR"_s;
        // Two amounts leave open which one counts, so neither is returned and the currency stays
        // empty as well.
        QTest::newRow("two prices") << u"EUR 12,50 EUR 3,00"_s << qQNaN() << QString();
        QTest::newRow("no price") << u"*******"_s << qQNaN() << QString();
    }
    void testPrice()
    {
        QFETCH(QString, row);
        QFETCH(double, price);
        QFETCH(QString, currency);

        const auto t = ticketOf({ { 13, 52, 19, row } });
        // NaN marks a missing price. It differs from every number, itself included, so it is
        // tested with isnan().
        if (std::isnan(price)) {
            QVERIFY(std::isnan(t.price()));
        } else {
            QCOMPARE(t.price(), price);
        }
        QCOMPARE(t.currency(), currency);
    }

    void testStandard_data()
    {
        QTest::addColumn<QByteArray>("standard");
        QTest::addColumn<bool>("valid");

        QTest::newRow("RCT2") << QByteArray("RCT2") << true;
        // This spelling is accepted next to the regular one, while the comparison stays
        // case-sensitive.
        QTest::newRow("swapped letters") << QByteArray("RTC2") << true;
        QTest::newRow("other") << QByteArray("PLAI") << false;
        QTest::newRow("lower case") << QByteArray("rct2") << false;
    }
    void testStandard()
    {
        QFETCH(QByteArray, standard);
        QFETCH(bool, valid);
        // One single-character field will do: validity hangs on the name of the standard, not on
        // useful content.
        QCOMPARE(ticketOf({ { 0, 0, 1, u"x"_s } }, standard).isValid(), valid);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(Rct2TicketTest)

#include "tst_rct2ticket.moc"
