/*
 * Checks how MergeUtil combines two values that describe the same thing: a full merge, the
 * question whether two reservations concern the same flight or stay, and a merge of just that
 * shared flight or stay. The builder functions make small model values, most of them dated 3 May
 * 2024, and the test slots pass them to MergeUtil and compare the outcome with a value built by
 * hand. Table-driven tests take their rows from the slot with the same name plus "_data", fetched
 * by column name. Results are compared with sameValue() where a plain comparison would hide a lost
 * time zone or reject NaN.
 */
#include "postprocess/mergeutil.h"

#include "jsonld/jsonlddocument.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

#include <QtNumeric>

#include <cmath>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Berlin is two hours ahead of UTC in May, so berlin(10) is the instant 08:00 UTC. Rows that mix
// this with utc() depend on that difference.
QDateTime berlin(int h, int min = 0)
{
    return QDateTime(QDate(2024, 5, 3), QTime(h, min), QTimeZone("Europe/Berlin"));
}

// Carries no zone of its own, so the instant it stands for depends on the system zone of the
// machine running the test. Expectations should therefore rest on which side was chosen, not on
// how its instant relates to berlin().
QDateTime local(int h, int min = 0)
{
    return QDateTime(QDate(2024, 5, 3), QTime(h, min), Qt::LocalTime);
}

QDateTime utc(int h, int min = 0)
{
    return QDateTime(QDate(2024, 5, 3), QTime(h, min), Qt::UTC);
}

// The full name is joined from the two parts, so person("Jörg", "WEBER") has the name "Jörg
// WEBER". A merge can pick the three spellings from different sides, which is why an expected
// person may need its name set again afterwards.
Person person(const QString &given, const QString &family, const QString &email = {})
{
    Person p;
    p.setGivenName(given);
    p.setFamilyName(family);
    p.setName(given + u' ' + family);
    p.setEmail(email);
    return p;
}

Ticket ticket(const QString &token, const QString &number = {})
{
    Ticket t;
    t.setTicketToken(token);
    t.setTicketNumber(number);
    return t;
}

Airport airport(const QString &iata, const QString &name = {})
{
    Airport a;
    a.setIataCode(iata);
    a.setName(name);
    return a;
}

// Airline, number and both airport codes are fixed, so two flights from here differ just in
// departure time and departure airport name. The arrival time stays unset.
Flight flight(const QDateTime &dep, const QString &depName = {})
{
    Flight f;
    f.setFlightNumber(u"1234"_s);
    Airline airline;
    airline.setIataCode(u"LH"_s);
    f.setAirline(airline);
    f.setDepartureAirport(airport(u"FRA"_s, depName));
    f.setArrivalAirport(airport(u"TXL"_s));
    f.setDepartureTime(dep);
    return f;
}

// The passenger is passed as a QVariant, the form in which the tests also read it back with
// qvariant_cast.
FlightReservation flightRes(const QString &ref, const QVariant &underName, const Flight &f)
{
    FlightReservation res;
    res.setReservationNumber(ref);
    res.setUnderName(underName);
    res.setReservationFor(f);
    return res;
}

// Document lists are lists of QVariant, so the strings are wrapped one by one. The order given is
// kept, which lets a row start from an unsorted list such as b, a.
QVariantList texts(std::initializer_list<QString> list)
{
    QVariantList result;
    for (const auto &s : list) {
        result.push_back(s);
    }
    return result;
}

LodgingReservation hotelRes(
    const QString &ref, const QString &hotel, const QDateTime &checkin, const QDateTime &checkout)
{
    LodgingBusiness b;
    b.setName(hotel);
    LodgingReservation res;
    res.setReservationNumber(ref);
    res.setReservationFor(b);
    res.setCheckinTime(checkin);
    res.setCheckoutTime(checkout);
    return res;
}

// Same zone as berlin() but with a free day of May 2024, needed for stays that span several
// nights.
QDateTime day(int d, int h)
{
    return QDateTime(QDate(2024, 5, d), QTime(h, 0), QTimeZone("Europe/Berlin"));
}

// Date-times are compared strictly (zone included), as the model's own comparison does.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Types are compared first because QVariant's own comparison may convert between numeric
    // types. It also means an expected null variant is matched by a null variant and not by, say,
    // an empty string.
    if (a.metaType() != b.metaType()) {
        return false;
    }
    if (a.metaType().id() == QMetaType::QDateTime) {
        const auto l = a.toDateTime();
        const auto r = b.toDateTime();
        // QDateTime's == compares instants, so 10:00 in Berlin equals 09:00 in London. Checking
        // the time spec, and the zone where there is one, is what lets a row tell which side's
        // date-time came back.
        return l == r && l.timeSpec() == r.timeSpec() && (l.timeSpec() != Qt::TimeZone || l.timeZone() == r.timeZone());
    }
    if (a.metaType().id() == QMetaType::Double) {
        // NaN is unequal to itself, so two unset numbers need their own test to count as the same.
        return (std::isnan(a.toDouble()) && std::isnan(b.toDouble())) || a.toDouble() == b.toDouble();
    }
    return a == b;
}

// Builds the text for a failed row. Model types are shown as compact JSON with their members;
// anything that does not convert to a JSON object falls through to type name and text.
QByteArray describe(const QVariant &v)
{
    const auto json = JsonLdDocument::toJsonValue(v);
    if (json.isObject()) {
        return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    }
    // The type name is printed because two values of different types can have the same text, for
    // example the number 12.5 and the string "12.5".
    return QByteArray(v.metaType().name()) + ' ' + v.toString().toUtf8();
}
} // namespace

// Holds no members, so the slots share no state and can run alone. Qt Test calls them by
// reflection, and a slot ending in "_data" is run to fill the table of its partner, not as a test.
class MergeUtilMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testMerge_data()
    {
        // QVariant columns let one table hold strings, numbers, date-times and model types. Qt
        // Test checks that a cell has exactly the column's type, so each value is wrapped in
        // QVariant explicitly.
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("null second keeps first") << QVariant(u"Berlin"_s) << QVariant() << QVariant(u"Berlin"_s);
        QTest::newRow("null first gives second") << QVariant() << QVariant(u"Berlin"_s) << QVariant(u"Berlin"_s);
        // Neither type extends the other here, so there is nothing to merge into and the result is
        // null. A null in the last column also tells testMerge() to expect a warning.
        QTest::newRow("unrelated types give null") << QVariant(u"Berlin"_s) << QVariant(berlin(10)) << QVariant();
        QTest::newRow("person and organisation give null")
            << QVariant(person(u"Anna"_s, u"Weber"_s)) << QVariant(Organization()) << QVariant();

        // The Müller pair is given in both orders, which shows that the spelling decides and not
        // the position. If position decided, one of the two rows would return "MULLER".
        QTest::newRow("text with diacritics wins as first")
            << QVariant(u"Müller"_s) << QVariant(u"MULLER"_s) << QVariant(u"Müller"_s);
        QTest::newRow("text with diacritics wins as second")
            << QVariant(u"MULLER"_s) << QVariant(u"Müller"_s) << QVariant(u"Müller"_s);
        QTest::newRow("mixed case beats capitals")
            << QVariant(u"Berlin"_s) << QVariant(u"BERLIN"_s) << QVariant(u"Berlin"_s);
        QTest::newRow("empty text gives the other")
            << QVariant(u"Berlin"_s) << QVariant(QString()) << QVariant(u"Berlin"_s);

        // NaN plays the part of an unset price and must not wipe out 12.5, whereas 13.0 is a real
        // value and replaces it. The boolean row guards the opposite mistake: false is a value
        // too, not an empty one.
        QTest::newRow("price NaN keeps first") << QVariant(12.5) << QVariant(qQNaN()) << QVariant(12.5);
        QTest::newRow("price second wins") << QVariant(12.5) << QVariant(13.0) << QVariant(13.0);
        QTest::newRow("boolean false second wins") << QVariant(true) << QVariant(false) << QVariant(false);
        QTest::newRow("empty list keeps first")
            << QVariant(texts({ u"a"_s })) << QVariant(QVariantList()) << QVariant(texts({ u"a"_s }));
        // Plain lists are replaced, not joined: {a} and {b} give {b}. The subjectOf lists of
        // reservations further down follow a different rule.
        QTest::newRow("non-empty list second wins")
            << QVariant(texts({ u"a"_s })) << QVariant(texts({ u"b"_s })) << QVariant(texts({ u"b"_s }));
        QTest::newRow("invalid url keeps first")
            << QVariant(QUrl(u"https://example.com"_s)) << QVariant(QUrl()) << QVariant(QUrl(u"https://example.com"_s));

        // A date-time with a zone beats one in local time from either side, so information about
        // the zone is not lost when the later source lacks it.
        QTest::newRow("zone kept over local time second")
            << QVariant(berlin(10)) << QVariant(local(10)) << QVariant(berlin(10));
        QTest::newRow("zone taken from second") << QVariant(local(10)) << QVariant(berlin(10)) << QVariant(berlin(10));
        // The two instants differ: utc(9) is 11:00 in Berlin, an hour after berlin(10). The named
        // zone still decides, so the first value is returned as it is.
        QTest::newRow("zone kept over UTC offset time")
            << QVariant(berlin(10)) << QVariant(utc(9)) << QVariant(berlin(10));
        // Both sides are the same instant, 08:00 UTC, so the outcome can be told apart just by the
        // zone check in sameValue().
        QTest::newRow("zone kept over UTC zone")
            << QVariant(berlin(10)) << QVariant(berlin(10).toTimeZone(QTimeZone::utc())) << QVariant(berlin(10));
        // Again one instant, shown as 09:00 in London. With a real zone on both sides neither is
        // more precise, and the ordinary rule applies that the second wins.
        const auto london = berlin(10).toTimeZone(QTimeZone("Europe/London"));
        QTest::newRow("second of two zones wins") << QVariant(berlin(10)) << QVariant(london) << QVariant(london);
        QTest::newRow("two local times second wins")
            << QVariant(local(10)) << QVariant(local(11)) << QVariant(local(11));
        QTest::newRow("invalid second keeps first")
            << QVariant(local(10)) << QVariant(QDateTime()) << QVariant(local(10));
        QTest::newRow("invalid first gives second")
            << QVariant(QDateTime()) << QVariant(local(10)) << QVariant(local(10));

        {
            // Traces member by member: "Jörg" beats "JOERG" for its diacritic, "Weber" beats
            // "WEBER" for its mixed case, and the email survives because the second side has none.
            // The full names are "Jörg WEBER" and "JOERG Weber", so the first is kept whole; it is
            // not rebuilt from the merged parts.
            auto expected = person(u"Jörg"_s, u"Weber"_s, u"joerg@example.com"_s);
            expected.setName(u"Jörg WEBER"_s); // diacritics outweigh case
            QTest::newRow("person spellings and members")
                << QVariant(person(u"Jörg"_s, u"WEBER"_s, u"joerg@example.com"_s))
                << QVariant(person(u"JOERG"_s, u"Weber"_s)) << QVariant(expected);
        }
        {
            // Members are chosen separately: the name comes from the second airline, while the
            // code comes from the first because the second has none to offer.
            Airline a;
            a.setName(u"LUFTHANSA"_s);
            a.setIataCode(u"LH"_s);
            Airline b;
            b.setName(u"Lufthansa"_s);
            Airline expected = b;
            expected.setIataCode(u"LH"_s);
            QTest::newRow("airline name spelling, code of first kept")
                << QVariant(a) << QVariant(b) << QVariant(expected);
        }

        QTest::newRow("place and airport give airport")
            << QVariant(Place(airport({}, u"Frankfurt"_s))) << QVariant(airport(u"FRA"_s, u"Frankfurt"_s))
            << QVariant(airport(u"FRA"_s, u"Frankfurt"_s));
        {
            // The more specific type is kept even when it stands first and the general one second.
            // The telephone number, known just to the Place, is carried over onto the Airport.
            Place p;
            p.setName(u"Frankfurt"_s);
            p.setTelephone(u"+49 69 6900"_s);
            auto expected = airport(u"FRA"_s, u"Frankfurt"_s);
            expected.setTelephone(u"+49 69 6900"_s);
            QTest::newRow("airport and place give airport with both")
                << QVariant(airport(u"FRA"_s, u"FRANKFURT"_s)) << QVariant(p) << QVariant(expected);
        }

        // A barcode beats a web link in both orders, so a later source that merely links to the
        // ticket cannot displace the code itself.
        QTest::newRow("link second loses to barcode")
            << QVariant(ticket(u"aztecCode:ABCDEF"_s)) << QVariant(ticket(u"https://example.com/t/1"_s))
            << QVariant(ticket(u"aztecCode:ABCDEF"_s));
        QTest::newRow("barcode second beats link")
            << QVariant(ticket(u"https://example.com/t/1"_s)) << QVariant(ticket(u"aztecCode:ABCDEF"_s))
            << QVariant(ticket(u"aztecCode:ABCDEF"_s));
        // Between two barcodes the longer content wins in both orders, here six characters against
        // three. The next row covers the tie, where three against three falls back to the second.
        QTest::newRow("longer first barcode kept")
            << QVariant(ticket(u"aztecCode:ABCDEF"_s)) << QVariant(ticket(u"aztecCode:ABC"_s))
            << QVariant(ticket(u"aztecCode:ABCDEF"_s));
        QTest::newRow("longer second barcode kept")
            << QVariant(ticket(u"aztecCode:ABC"_s)) << QVariant(ticket(u"aztecCode:ABCDEF"_s))
            << QVariant(ticket(u"aztecCode:ABCDEF"_s));
        QTest::newRow("equal barcodes second kept")
            << QVariant(ticket(u"aztecCode:ABC"_s)) << QVariant(ticket(u"aztecCode:XYZ"_s))
            << QVariant(ticket(u"aztecCode:XYZ"_s));
        QTest::newRow("binary barcode length in bytes")
            << QVariant(ticket(u"aztecbin:AAECAwQF"_s)) << QVariant(ticket(u"aztecCode:ABCDE"_s))
            << QVariant(ticket(u"aztecbin:AAECAwQF"_s));
        // An empty token on the second side must clear neither the token nor the number of the
        // first.
        QTest::newRow("ticket members overlaid")
            << QVariant(ticket(u"aztecCode:ABC"_s, u"123"_s)) << QVariant(ticket({}))
            << QVariant(ticket(u"aztecCode:ABC"_s, u"123"_s));

        {
            // The merge has to descend through nested members: the departure time keeps the zone
            // of f1, while the gate and the mixed-case airport name come from f2.
            auto f1 = flight(berlin(10), u"FRANKFURT"_s);
            auto f2 = flight(local(10), u"Frankfurt"_s);
            f2.setDepartureGate(u"A12"_s);
            auto expected = flight(berlin(10), u"Frankfurt"_s);
            expected.setDepartureGate(u"A12"_s);
            QTest::newRow("nested flight members") << QVariant(f1) << QVariant(f2) << QVariant(expected);
        }
        {
            // The second reservation never sets a status or price. Its untouched status still
            // counts as a value and turns Cancelled into Confirmed, but its untouched price leaves
            // 12.5 alone. The text lists {b, a} and {a, c} become {a, b, c}, sorted and with the
            // shared "a" kept once.
            FlightReservation a;
            a.setReservationStatus(Reservation::ReservationCancelled);
            a.setTotalPrice(12.5);
            a.setSubjectOf(texts({ u"b"_s, u"a"_s }));
            FlightReservation b;
            b.setSubjectOf(texts({ u"a"_s, u"c"_s }));
            auto expected = a;
            expected.setReservationStatus(Reservation::ReservationConfirmed);
            expected.setSubjectOf(texts({ u"a"_s, u"b"_s, u"c"_s }));
            QTest::newRow("status second, NaN price, text documents joined")
                << QVariant(a) << QVariant(b) << QVariant(expected);
        }
        {
            // Joining applies to lists of plain text. As soon as one holds another kind of value,
            // the second list replaces the first, unless it is empty, in which case the first
            // stays.
            FlightReservation a;
            a.setSubjectOf(texts({ u"a"_s }));
            FlightReservation b;
            b.setSubjectOf({ QVariant(person(u"A"_s, u"B"_s)) });
            QTest::newRow("documents with non-text, second kept") << QVariant(a) << QVariant(b) << QVariant(b);
            FlightReservation c;
            c.setSubjectOf({ QVariant(person(u"A"_s, u"B"_s)) });
            QTest::newRow("documents with non-text, second empty")
                << QVariant(c) << QVariant(FlightReservation()) << QVariant(c);
        }
        {
            // A plain Reservation and a FlightReservation merge into the derived type. The booking
            // number comes from the base value and the seat from the derived one.
            Reservation base;
            base.setReservationNumber(u"XYZ123"_s);
            FlightReservation derived;
            derived.setAirplaneSeat(u"12A"_s);
            auto expected = derived;
            expected.setReservationNumber(u"XYZ123"_s);
            QTest::newRow("base and derived reservation give derived")
                << QVariant(base) << QVariant(derived) << QVariant(expected);
        }
    }

    void testMerge()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(QVariant, expected);
        // Must come before the merge, since it announces a message that is still to be logged. Qt
        // Test fails the row if the warning does not arrive, so this also checks that a type
        // mismatch is reported.
        if (expected.isNull()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^type mismatch during merging:"_s));
        }
        const auto result = MergeUtil::merge(lhs, rhs);
        QVERIFY2(sameValue(result, expected),
            QByteArray(describe(result) + " instead of " + describe(expected)).constData());
    }

    void testNewerWins_data()
    {
        QTest::addColumn<bool>("newerFirst");
        QTest::newRow("newer first") << true;
        QTest::newRow("newer second") << false;
    }

    // The reservation with the later modification time takes precedence whichever argument it is.
    // The older one is used to fill gaps, so the merge is not simply a copy of the newer.
    void testNewerWins()
    {
        QFETCH(bool, newerFirst);
        FlightReservation older = flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10)));
        older.setModifiedTime(berlin(9));
        older.setTotalPrice(100.0);
        older.setReservationStatus(Reservation::ReservationConfirmed);
        older.setAirplaneSeat(u"12A"_s);
        FlightReservation newer = older;
        newer.setModifiedTime(berlin(10));
        newer.setTotalPrice(120.0);
        newer.setReservationStatus(Reservation::ReservationCancelled);
        // Emptied on purpose: the older seat 12A must show up in the result although the newer
        // side wins wherever it has a value.
        newer.setAirplaneSeat(QString());
        newer.setPotentialAction({ QVariant(Organization()) });

        const auto result = newerFirst ? MergeUtil::merge(newer, older) : MergeUtil::merge(older, newer);
        // A cast to the wrong type would quietly give a default reservation, so the type is
        // checked before the members are read.
        QVERIFY(JsonLd::holdsType<FlightReservation>(result));
        const auto res = qvariant_cast<FlightReservation>(result);
        QCOMPARE(res.totalPrice(), 120.0);
        QCOMPARE(res.reservationStatus(), Reservation::ReservationCancelled);
        QCOMPARE(res.modifiedTime(), berlin(10));
        QCOMPARE(res.potentialAction().size(), 1);
        QCOMPARE(res.airplaneSeat(), u"12A"_s);
    }

    // The barcode-over-link rule has to hold for a ticket nested in a reservation too. The two
    // reservations differ in nothing else, and the link is placed second, where the ordinary rule
    // would let it win.
    void testTicketInReservation()
    {
        auto a = flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10)));
        a.setReservedTicket(ticket(u"aztecCode:M1WEBER/ANNA"_s));
        auto b = a;
        b.setReservedTicket(ticket(u"http://example.com/boarding"_s));
        const auto res = qvariant_cast<FlightReservation>(MergeUtil::merge(a, b));
        QCOMPARE(qvariant_cast<Ticket>(res.reservedTicket()).ticketToken(), u"aztecCode:M1WEBER/ANNA"_s);
    }

    // The inputs are chosen so that both merges have something to take from the second side, such
    // as "Frankfurt" for "FRANKFURT". A merge that wrote into its arguments would therefore leave
    // a trace.
    void testArgumentsUnchanged()
    {
        const auto a = flightRes(u"XYZ123"_s, person(u"Anna"_s, u"WEBER"_s), flight(berlin(10), u"FRANKFURT"_s));
        const auto b = flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(local(10), u"Frankfurt"_s));
        const auto aCopy = QVariant(a);
        const auto bCopy = QVariant(b);
        MergeUtil::merge(aCopy, bCopy);
        MergeUtil::mergeIncidence(aCopy, bCopy);
        QCOMPARE(qvariant_cast<FlightReservation>(aCopy), a);
        QCOMPARE(qvariant_cast<FlightReservation>(bCopy), b);
        // Reads the nested name from the original and compares it with a literal. If a and aCopy
        // shared data and a merge wrote into it, both would change together and the comparison of
        // the two would still pass.
        QCOMPARE(qvariant_cast<Flight>(a.reservationFor()).departureAirport().name(), u"FRANKFURT"_s);
    }

    // Booking number and passenger play no part in the question; what counts is the type of
    // reservation and the flight or stay behind it.
    void testIsSameIncidence_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<bool>("expected");

        QTest::newRow("two passengers of one flight")
            << QVariant(flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10))))
            << QVariant(flightRes(u"ABC456"_s, person(u"Jörg"_s, u"Weber"_s), flight(berlin(10)))) << true;
        QTest::newRow("passengers of different flights")
            << QVariant(flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10))))
            << QVariant(flightRes(u"ABC456"_s, person(u"Jörg"_s, u"Weber"_s), flight(berlin(10).addDays(1)))) << false;
        QTest::newRow("flight and train reservation")
            << QVariant(flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10))))
            << QVariant(TrainReservation()) << false;
        // The values are identical, yet the answer is false, because bare flights are not
        // reservations.
        QTest::newRow("no reservations") << QVariant(flight(berlin(10))) << QVariant(flight(berlin(10))) << false;
        // Arrival at 15:00 or 18:00 and departure at 11:00 or 10:00 are still one stay, as the
        // days match: 3 to 5 May. Moving the checkout to 6 May in the next row makes it another
        // stay.
        QTest::newRow("two rooms of one stay")
            << QVariant(hotelRes(u"R1"_s, u"Hotel Adler"_s, day(3, 15), day(5, 11)))
            << QVariant(hotelRes(u"R2"_s, u"Hotel Adler"_s, day(3, 18), day(5, 10))) << true;
        QTest::newRow("same hotel other dates")
            << QVariant(hotelRes(u"R1"_s, u"Hotel Adler"_s, day(3, 15), day(5, 11)))
            << QVariant(hotelRes(u"R2"_s, u"Hotel Adler"_s, day(3, 15), day(6, 11))) << false;
        QTest::newRow("other hotel same dates")
            << QVariant(hotelRes(u"R1"_s, u"Hotel Adler"_s, day(3, 15), day(5, 11)))
            << QVariant(hotelRes(u"R2"_s, u"Hotel Krone"_s, day(3, 15), day(5, 11))) << false;
    }

    void testIsSameIncidence()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(bool, expected);
        QCOMPARE(MergeUtil::isSameIncidence(lhs, rhs), expected);
    }

    // Merges what two passengers share, the flight, while everything personal stays with the first
    // argument. This is the difference from merge(), where the second side's number, seat and name
    // would win.
    void testMergeIncidenceFlight()
    {
        auto f2 = flight(local(10), u"Frankfurt"_s);
        f2.setDepartureGate(u"A12"_s);
        auto a = flightRes(u"XYZ123"_s, person(u"Anna"_s, u"Weber"_s), flight(berlin(10), u"FRANKFURT"_s));
        a.setAirplaneSeat(u"12A"_s);
        auto b = flightRes(u"ABC456"_s, person(u"Jörg"_s, u"Weber"_s), f2);
        b.setAirplaneSeat(u"12B"_s);

        const auto result = MergeUtil::mergeIncidence(a, b);
        QVERIFY(JsonLd::holdsType<FlightReservation>(result));
        const auto res = qvariant_cast<FlightReservation>(result);
        QCOMPARE(res.reservationNumber(), u"XYZ123"_s);
        QCOMPARE(res.airplaneSeat(), u"12A"_s);
        QCOMPARE(qvariant_cast<Person>(res.underName()).givenName(), u"Anna"_s);
        // The flight inside the result is a true merge: b contributes the gate and the better
        // spelling, and a the departure time with its zone.
        const auto f = qvariant_cast<Flight>(res.reservationFor());
        QCOMPARE(f.departureGate(), u"A12"_s);
        QCOMPARE(f.departureAirport().name(), u"Frankfurt"_s);
        QCOMPARE(f.departureTime().timeSpec(), Qt::TimeZone);
    }

    // Check-in and checkout are decided separately. The first reservation has a zone on check-in
    // and the second on checkout, so the result takes 15:00 on the 3rd from a and 11:00 on the 5th
    // from b.
    void testMergeIncidenceLodging()
    {
        auto a = hotelRes(u"R1"_s, u"HOTEL ADLER"_s, day(3, 15), local(10));
        a.setLodgingUnitDescription(u"Double room"_s);
        // Built without a zone, this is local time, which is why the check-in of a is preferred
        // although b comes second.
        auto b = hotelRes(u"R2"_s, u"Hotel Adler"_s, QDateTime(QDate(2024, 5, 3), QTime(18, 0)), day(5, 11));
        const auto res = qvariant_cast<LodgingReservation>(MergeUtil::mergeIncidence(a, b));
        QCOMPARE(res.reservationNumber(), u"R1"_s);
        QCOMPARE(res.lodgingUnitDescription(), u"Double room"_s);
        QCOMPARE(res.checkinTime(), day(3, 15));
        QCOMPARE(res.checkinTime().timeSpec(), Qt::TimeZone);
        QCOMPARE(res.checkoutTime(), day(5, 11));
        QCOMPARE(qvariant_cast<LodgingBusiness>(res.reservationFor()).name(), u"Hotel Adler"_s);
    }

    void testMergeIncidenceOthers()
    {
        // reservations of other kinds stay as they are
        Event concert;
        concert.setName(u"Concert"_s);
        EventReservation a;
        a.setReservationNumber(u"E1"_s);
        a.setReservationFor(concert);
        EventReservation b;
        b.setReservationNumber(u"E2"_s);
        // Set after a has received the event, so just b's event has a URL. If events were merged,
        // the URL would appear in the result and it would no longer equal a.
        concert.setUrl(QUrl(u"https://example.com/concert"_s));
        b.setReservationFor(concert);
        QCOMPARE(qvariant_cast<EventReservation>(MergeUtil::mergeIncidence(a, b)), a);

        // a trip or stay of another kind of reservation is not merged in
        const auto hotel = hotelRes(u"R1"_s, u"Hotel Adler"_s, day(3, 15), day(5, 11));
        QCOMPARE(qvariant_cast<LodgingReservation>(MergeUtil::mergeIncidence(hotel, TrainReservation())), hotel);

        // values that are no reservations are merged whole
        const auto merged = MergeUtil::mergeIncidence(person(u"Anna"_s, u"WEBER"_s), person(u"Anna"_s, u"Weber"_s));
        // For a reservation the first person would have stayed. Here the call acts like merge(),
        // and the mixed-case spelling of the second person is taken.
        QCOMPARE(qvariant_cast<Person>(merged).familyName(), u"Weber"_s);
    }
};

// Provides a main() with a core application and no GUI. The .moc file has to be included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(MergeUtilMergeTest)

#include "tst_mergeutilmerge.moc"
