/*
 * Checks how MergeUtil decides whether two travel elements describe the same thing. Small builder
 * functions produce model objects with sensible defaults, so that a table row mostly spells out
 * the detail in which its two sides differ. The data functions wrap these objects in QVariant and
 * store them with the expected answer; the test function of the same name fetches one row at a
 * time and compares it with what MergeUtil returns. Rules registered in the final test live as
 * long as the process, so tests that rely on the built-in behaviour have to run before it.
 */
#include "postprocess/mergeutil.h"

#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boattrip.h"
#include "model/brand.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/place.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattraction.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"

#include <QLoggingCategory>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

// A type of the application's own, unknown to the library.
struct Parcel
{
    // The macro ends in a private section, so the access specifier after it is needed: without it
    // label would be private and the brace initialisation in testRegisteredComparator would not
    // compile. Being a gadget also matters to the result, as the row "not gadgets" expects plain
    // values to be refused.
    Q_GADGET
public:
    QString label;
};
// Has to stand outside any namespace and after the complete definition of Parcel. It supports both
// QVariant::fromValue and the qMetaTypeId lookup under which the comparators are registered.
Q_DECLARE_METATYPE(Parcel)

namespace {
// Qt::LocalTime leaves the zone to the machine running the test, so rows that pair such a time
// with a zoned one must expect a result that holds everywhere. Only the day of the month can be
// moved: local(6, 0, 4) is 6:00 on 4 May 2024.
QDateTime local(int h, int min, int day = 3)
{
    return QDateTime(QDate(2024, 5, day), QTime(h, min), Qt::LocalTime);
}

// T cannot be deduced from the arguments and must be named by the caller, as in
// place<TrainStation>(...). It works for any type with setName and setGeo; latitude comes before
// longitude.
template<typename T>
T place(const QString &name, double lat, double lon)
{
    T p;
    p.setName(name);
    p.setGeo(GeoCoordinates(lat, lon));
    return p;
}

// Looks up the position by exact name. Any name not listed keeps its own text but gets the
// Frankfurt position, so a row with a new city needs a branch here, or its station will lie in
// Frankfurt.
TrainStation station(const QString &name)
{
    // a few real positions: the two Berlin stations are about 6 km apart
    if (name == u"Berlin Hbf") {
        return place<TrainStation>(name, 52.5251, 13.3694);
    }
    if (name == u"Berlin Südkreuz") {
        return place<TrainStation>(name, 52.4755, 13.3655);
    }
    if (name == u"Hamburg Hbf") {
        return place<TrainStation>(name, 53.5530, 10.0069);
    }
    return place<TrainStation>(name, 50.1070, 8.6633); // Frankfurt
}

// Sets date-times but no separate departure day; rows that work by day alone call setDepartureDay
// themselves. Passing {} for a time leaves that end of the trip untimed.
TrainTrip train(const QString &number, const QDateTime &dep, const QDateTime &arr,
    const QString &from = u"Frankfurt Hbf"_s, const QString &to = u"Berlin Hbf"_s)
{
    TrainTrip t;
    t.setTrainNumber(number);
    t.setDepartureTime(dep);
    t.setArrivalTime(arr);
    t.setDepartureStation(station(from));
    t.setArrivalStation(station(to));
    return t;
}

// The baseline of the train rows: Frankfurt Hbf to Berlin Hbf, 6:00 to 10:00 on 3 May. Changing
// these defaults shifts the meaning of every row that states its counterpart's times or stations
// explicitly.
TrainTrip ice(const QString &number = u"ICE 123"_s)
{
    return train(number, local(6, 0), local(10, 0));
}

// Gives the flight a day but no departure time, so by default two flights can be told apart by
// airline, number, day and airports alone. Rows about times add them afterwards.
Flight flight(const QString &airline, const QString &number, const QDate &day = QDate(2024, 5, 3),
    const QString &from = u"FRA"_s, const QString &to = u"TXL"_s)
{
    Flight f;
    Airline a;
    a.setIataCode(airline);
    f.setAirline(a);
    f.setFlightNumber(number);
    f.setDepartureDay(day);
    Airport dep;
    dep.setIataCode(from);
    f.setDepartureAirport(dep);
    Airport arr;
    arr.setIataCode(to);
    f.setArrivalAirport(arr);
    return f;
}

Person person(const QString &name)
{
    Person p;
    p.setName(name);
    return p;
}

// The seat is set even when number and section are empty, so a ticket built here carries a Seat
// object in every case, and "no seat known" shows as empty strings inside it.
Ticket ticket(const QString &token, const QString &seatNumber = {}, const QString &seatSection = {})
{
    Ticket t;
    t.setTicketToken(token);
    Seat s;
    s.setSeatNumber(seatNumber);
    s.setSeatSection(seatSection);
    t.setTicketedSeat(s);
    return t;
}

// Fills the fields every reservation kind has.
template<typename R>
R booking(const QVariant &what, const QString &number = {}, const QString &traveller = {}, const Ticket &t = {})
{
    R res;
    res.setReservationFor(what);
    res.setReservationNumber(number);
    // Without a traveller the field stays as the constructor left it, instead of holding a person
    // with an empty name. That is how rows such as "traveller known in one" get a side that knows
    // nobody.
    if (!traveller.isEmpty()) {
        res.setUnderName(QVariant::fromValue(person(traveller)));
    }
    // Set unconditionally: with the default argument the reservation holds a blank ticket, so a
    // row that passes no ticket compares two blank ones.
    res.setReservedTicket(QVariant::fromValue(t));
    return res;
}

// For rows that need nothing beyond the common fields. Where a kind-specific field such as a
// pick-up time has to be set, use booking() first and wrap the result afterwards, because the
// setters are out of reach inside the QVariant.
template<typename R>
QVariant reservation(
    const QVariant &what, const QString &number = {}, const QString &traveller = {}, const Ticket &t = {})
{
    return QVariant::fromValue(booking<R>(what, number, traveller, t));
}

// Carries no trip at all, so number, status and modification time are all a comparison has to go
// on when it links this to the cancelled booking.
QVariant cancellation(const QString &number, const QDateTime &modified)
{
    TrainReservation res;
    res.setReservationNumber(number);
    res.setReservationStatus(Reservation::ReservationCancelled);
    res.setModifiedTime(modified);
    return QVariant::fromValue(res);
}

QVariant hotel(const QString &name, double lat = 52.52, double lon = 13.40)
{
    return QVariant::fromValue(place<LodgingBusiness>(name, lat, lon));
}

// Check-out follows two days after check-in, so a row that moves the check-in to another day moves
// the check-out as well.
QVariant stay(const QVariant &hotel, const QString &number, const QDateTime &checkin)
{
    auto res = booking<LodgingReservation>(hotel, number);
    res.setCheckinTime(checkin);
    res.setCheckoutTime(checkin.addDays(2));
    return QVariant::fromValue(res);
}

// Leaving out the location gives an invalid QVariant, meaning an event whose place is unknown.
Event makeEvent(const QString &name, const QDateTime &start, const QVariant &location = {})
{
    Event e;
    e.setName(name);
    e.setStartDate(start);
    e.setLocation(location);
    return e;
}

BusTrip bus(const QString &number, const QDateTime &dep, const QString &from = u"ZOB Frankfurt"_s,
    const QString &to = u"ZOB Berlin"_s)
{
    BusTrip t;
    t.setBusNumber(number);
    t.setDepartureTime(dep);
    t.setDepartureBusStop(place<BusStation>(from, 50.1060, 8.6640));
    // Only the exact name "ZOB Berlin" gets the Berlin position; any other name lands at 48.14,
    // 11.55. In the row "bus by number" the stop called "Berlin" therefore lies far from "ZOB
    // Berlin", and the match has to come from the equal number and departure time.
    t.setArrivalBusStop(
        place<BusStation>(to, to == u"ZOB Berlin" ? 52.5070 : 48.1400, to == u"ZOB Berlin" ? 13.2790 : 11.5500));
    return t;
}

// The programme name is fixed, so that number and token are what can differ between two
// memberships.
ProgramMembership membership(const QString &number, const QString &token = {})
{
    ProgramMembership m;
    m.setProgramName(u"BahnBonus"_s);
    m.setMembershipNumber(number);
    m.setToken(token);
    return m;
}

// The element columns are declared as QVariant and QTest checks the type of what is streamed into
// a row, so a bare TrainTrip or Flight would be rejected there.
template<typename T>
QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}
} // namespace

// QTest runs the private slots in the order they are declared and finds the data function by
// adding _data to the test's name. Both facts matter when moving or renaming a slot.
class MergeUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row copies what is streamed into it, so the local objects can be altered and reused for
    // later rows without touching earlier ones. The test compares each pair in the written order
    // only; where the order of the sides matters, the mirrored case needs its own row.
    void testIsSame_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<bool>("same");

        QTest::newRow("null") << QVariant() << v(ice()) << false;
        // Equal values are not enough: two identical integers are still expected to be refused,
        // because the comparison is meant for model elements.
        QTest::newRow("not gadgets") << QVariant(1) << QVariant(1) << false;
        QTest::newRow("unrelated types") << v(ice()) << v(flight(u"LH"_s, u"123"_s)) << false;
        // Alice and Bob count as the same here. For a type without a rule of its own the contents
        // are not looked at, and sharing the type is sufficient; the two blank airports below show
        // the same.
        QTest::newRow("two persons by fallback") << v(person(u"Alice"_s)) << v(person(u"Bob"_s)) << true;
        QTest::newRow("two airports by fallback") << v(Airport()) << v(Airport()) << true;
        // Expected to fail in both orders, so the fallback needs the same type on both sides and
        // does not accept an airport as just another place.
        QTest::newRow("airport and place") << v(Airport()) << v(Place()) << false;
        QTest::newRow("place and airport") << v(Place()) << v(Airport()) << false;

        // flights
        auto renamed = flight(u"LH"_s, u"123"_s);
        // The airport is a copy, so the change has to be written back with setDepartureAirport;
        // the airline below is handled in the same way. The names added here must not matter,
        // since the codes, number and day still agree.
        auto dep = renamed.departureAirport();
        dep.setName(u"Frankfurt am Main"_s);
        renamed.setDepartureAirport(dep);
        auto airline = renamed.airline();
        airline.setName(u"Lufthansa"_s);
        renamed.setAirline(airline);
        QTest::newRow("flight spelled differently") << v(flight(u"LH"_s, u"123"_s)) << v(renamed) << true;
        QTest::newRow("flight numbers differ") << v(flight(u"LH"_s, u"123"_s)) << v(flight(u"LH"_s, u"124"_s)) << false;
        QTest::newRow("flight on another day")
            << v(flight(u"LH"_s, u"123"_s)) << v(flight(u"LH"_s, u"123"_s, QDate(2024, 5, 4))) << false;
        QTest::newRow("flight to another airport")
            << v(flight(u"LH"_s, u"123"_s)) << v(flight(u"LH"_s, u"123"_s, QDate(2024, 5, 3), u"FRA"_s, u"MUC"_s))
            << false;
        // The number texts "LH 123" and "123" differ and there is no airline code to interpret
        // them with, yet day and both airports agree, which is expected to suffice.
        QTest::newRow("flight without airline codes, same day")
            << v(flight({}, u"LH 123"_s)) << v(flight({}, u"123"_s)) << true;
        // Airline and number both differ, but day and route agree, so this passes as one flight
        // sold under two codes. Compare "flight numbers differ" above: with the same airline on
        // both sides, 123 against 124 is refused.
        QTest::newRow("code share on the same day")
            << v(flight(u"LH"_s, u"123"_s)) << v(flight(u"UA"_s, u"9001"_s)) << true;
        // Once both sides know a time, 8:00 against 9:00 rules out a code share although day and
        // route still agree.
        auto early = flight(u"LH"_s, u"123"_s);
        early.setDepartureTime(local(8, 0));
        auto late = flight(u"UA"_s, u"9001"_s);
        late.setDepartureTime(local(9, 0));
        QTest::newRow("code share at another time") << v(early) << v(late) << false;
        // With no day on either side the equal route and the equal number "1" under two airlines
        // prove nothing, so the answer must be no.
        QTest::newRow("flights without day")
            << v(flight(u"LH"_s, u"1"_s, QDate())) << v(flight(u"UA"_s, u"1"_s, QDate())) << false;

        // flight reservations
        const auto lh = v(flight(u"LH"_s, u"123"_s));
        // References are compared with regard to case: ABC123 and abc123 are two bookings.
        QTest::newRow("booking references differing in case")
            << reservation<FlightReservation>(lh, u"ABC123"_s) << reservation<FlightReservation>(lh, u"abc123"_s)
            << false;
        // A missing reference is not a conflict for flights. Trains behave alike, while boats and
        // rental cars further down refuse the same situation.
        QTest::newRow("booking reference missing in one")
            << reservation<FlightReservation>(lh, u"ABC123"_s) << reservation<FlightReservation>(lh) << true;
        // The second booking is copied before its number is changed, so 12 against 13 is the sole
        // difference and must separate two passengers on one flight.
        auto seq1 = booking<FlightReservation>(lh);
        seq1.setPassengerSequenceNumber(u"12"_s);
        auto seq2 = seq1;
        seq2.setPassengerSequenceNumber(u"13"_s);
        QTest::newRow("passenger sequence numbers differ") << v(seq1) << v(seq2) << false;
        const auto pass = ticket(u"aztecCode:M1SMITH/JOHN         EABC123 FRATXLLH 0123 124Y012A0001 100"_s);
        // The flight number is written 123 on one side and 0123 on the other; with identical
        // tokens the leading zero must not part them.
        QTest::newRow("identical boarding passes")
            << reservation<FlightReservation>(lh, {}, {}, pass)
            << reservation<FlightReservation>(v(flight(u"LH"_s, u"0123"_s)), {}, {}, pass) << true;
        // The tokens differ in their last letter, yet the reservations must still match: for
        // flights a differing pass does not separate. For trains it does, see "different tokens"
        // below.
        QTest::newRow("flight not vetoed by its boarding pass")
            << reservation<FlightReservation>(lh, {}, {}, ticket(u"aztecCode:M1SMITH/JOHN A"_s))
            << reservation<FlightReservation>(lh, {}, {}, ticket(u"aztecCode:M1SMITH/JOHN B"_s)) << true;
        // Upper case and the trailing title are expected to be ignored, so "SMITH/JOHN MR" and
        // "Smith/John" are one traveller.
        QTest::newRow("same traveller, airline spelling")
            << reservation<FlightReservation>(lh, {}, u"SMITH/JOHN MR"_s)
            << reservation<FlightReservation>(lh, {}, u"Smith/John"_s) << true;
        QTest::newRow("different travellers") << reservation<FlightReservation>(lh, {}, u"John Smith"_s)
                                              << reservation<FlightReservation>(lh, {}, u"Jane Doe"_s) << false;
        QTest::newRow("traveller known in one")
            << reservation<FlightReservation>(lh, {}, u"John Smith"_s) << reservation<FlightReservation>(lh) << true;
        QTest::newRow("different seats") << reservation<FlightReservation>(lh, {}, {}, ticket({}, u"12A"_s))
                                         << reservation<FlightReservation>(lh, {}, {}, ticket({}, u"12B"_s)) << false;

        // train trips
        QTest::newRow("train numbers spaced differently") << v(ice()) << v(ice(u"ice123"_s)) << true;
        QTest::newRow("train number with destination") << v(ice()) << v(ice(u"ICE 123 Berlin"_s)) << true;
        // Either number may match: "IC 2027 (1234)" equals "IC 1234" through the one in
        // parentheses.
        QTest::newRow("train number with route number") << v(ice(u"IC 2027 (1234)"_s)) << v(ice(u"IC 1234"_s)) << true;
        QTest::newRow("train type written out") << v(ice(u"Intercity-Express 123"_s)) << v(ice()) << true;
        QTest::newRow("other train number, other arrival")
            << v(ice()) << v(train(u"ICE 124"_s, local(6, 0), local(10, 0), u"Frankfurt Hbf"_s, u"Hamburg Hbf"_s))
            << false;
        // RE 123 and RE 124 have different numbers but the same stations and times, as when two
        // portions run coupled, and are accepted. The next rows mark the limits of this exception.
        QTest::newRow("dividing train") << v(ice(u"RE 123"_s)) << v(ice(u"RE 124"_s)) << true;
        QTest::newRow("dividing train, other arrival")
            << v(ice(u"RE 123"_s))
            << v(train(u"RE 124"_s, local(6, 0), QDateTime(), u"Frankfurt Hbf"_s, u"Hamburg Hbf"_s)) << false;
        // The first trip lacks its arrival time, so the exception for different numbers does not
        // apply. The sides are not interchangeable here: swapping them would test something else.
        QTest::newRow("dividing train needs both times on the first")
            << v(train(u"RE 123"_s, local(6, 0), QDateTime())) << v(ice(u"RE 124"_s)) << false;
        // Equal digits do not help when the letters differ: RE 123 and S 123 are refused even
        // though times and stations are identical.
        QTest::newRow("numbers not sharing a line") << v(ice(u"RE 123"_s)) << v(ice(u"S 123"_s)) << false;
        auto named = ice();
        named.setTrainName(u"Sprinter"_s);
        auto otherName = ice();
        otherName.setTrainName(u"Nachtzug"_s);
        QTest::newRow("same line, train names differ") << v(named) << v(otherName) << false;
        QTest::newRow("train on another day")
            << v(ice()) << v(train(u"ICE 123"_s, local(6, 0, 4), local(10, 0, 4))) << false;
        QTest::newRow("train at another time")
            << v(ice()) << v(train(u"ICE 123"_s, local(7, 0), local(10, 0))) << false;
        // One side has no explicit zone, so the clock times are what count: 6:00 equals 6:00 in
        // Berlin wherever the test runs.
        QTest::newRow("local against zoned departure")
            << v(ice())
            << v(train(
                   u"ICE 123"_s, QDateTime(QDate(2024, 5, 3), QTime(6, 0), QTimeZone("Europe/Berlin")), local(10, 0)))
            << true;
        // Berlin is two hours ahead of UTC in May, so 4:00 UTC and 6:00 in Berlin are one instant.
        // Both arrivals are left out so that the departure decides.
        QTest::newRow("same instant in other zones")
            << v(train(u"ICE 123"_s, QDateTime(QDate(2024, 5, 3), QTime(4, 0), Qt::UTC), QDateTime()))
            << v(train(
                   u"ICE 123"_s, QDateTime(QDate(2024, 5, 3), QTime(6, 0), QTimeZone("Europe/Berlin")), QDateTime()))
            << true;
        // Together with the next row this pins the tolerance for arrivals: 10:03 still matches
        // 10:00, while 10:04 does not.
        QTest::newRow("arrival 3 minutes apart")
            << v(ice()) << v(train(u"ICE 123"_s, local(6, 0), local(10, 3))) << true;
        QTest::newRow("arrival 4 minutes apart")
            << v(ice()) << v(train(u"ICE 123"_s, local(6, 0), local(10, 4))) << false;
        QTest::newRow("no train number, same stations") << v(ice()) << v(ice(QString())) << true;
        QTest::newRow("no train numbers, other arrival")
            << v(ice(QString())) << v(train({}, local(6, 0), QDateTime(), u"Frankfurt Hbf"_s, u"Hamburg Hbf"_s))
            << false;
        // Berlin Hbf and Berlin Südkreuz differ in name and position but lie in one city, which is
        // close enough here; Hamburg in the row above is not. The second trip has no arrival time
        // that could object.
        QTest::newRow("no train number, arrival in the same city")
            << v(ice(QString())) << v(train({}, local(6, 0), QDateTime(), u"Frankfurt Hbf"_s, u"Berlin Südkreuz"_s))
            << true;
        // Built by hand because it must have a departure day but no times. Compared with the timed
        // baseline, the day and the cities have to carry the match, so ending at Südkreuz instead
        // of Hbf is tolerated.
        TrainTrip dayOnly;
        dayOnly.setDepartureDay(QDate(2024, 5, 3));
        dayOnly.setTrainNumber(u"ICE 123"_s);
        dayOnly.setDepartureStation(station(u"Frankfurt Hbf"_s));
        dayOnly.setArrivalStation(station(u"Berlin Südkreuz"_s));
        QTest::newRow("train by day, same cities") << v(ice()) << v(dayOnly) << true;
        auto dayOnlyElsewhere = dayOnly;
        dayOnlyElsewhere.setArrivalStation(station(u"Hamburg Hbf"_s));
        QTest::newRow("train by day, other city") << v(ice()) << v(dayOnlyElsewhere) << false;

        // train and bus reservations
        const auto trip = v(ice());
        QTest::newRow("train reference missing in one")
            << reservation<TrainReservation>(trip, u"X1"_s) << reservation<TrainReservation>(trip) << true;
        QTest::newRow("train references differ")
            << reservation<TrainReservation>(trip, u"X1"_s) << reservation<TrainReservation>(trip, u"X2"_s) << false;
        // The case of the part before the colon is ignored; the code behind it is the same on both
        // sides. The next row changes that code and must be refused.
        QTest::newRow("tokens differing in prefix case")
            << reservation<TrainReservation>(trip, {}, {}, ticket(u"qrCode:ABC123"_s))
            << reservation<TrainReservation>(trip, {}, {}, ticket(u"QRCODE:ABC123"_s)) << true;
        QTest::newRow("different tokens")
            << reservation<TrainReservation>(trip, {}, {}, ticket(u"qrCode:ABC123"_s))
            << reservation<TrainReservation>(trip, {}, {}, ticket(u"qrCode:XYZ789"_s)) << false;
        // Coach numbers compare by value, so 07 and 7 are one coach. The seat is 45 on both sides
        // here and in the next row, which leaves the coach to decide.
        QTest::newRow("coach numbers with leading zero")
            << reservation<TrainReservation>(trip, {}, {}, ticket({}, u"45"_s, u"07"_s))
            << reservation<TrainReservation>(trip, {}, {}, ticket({}, u"45"_s, u"7"_s)) << true;
        QTest::newRow("different coaches")
            << reservation<TrainReservation>(trip, {}, {}, ticket({}, u"45"_s, u"7"_s))
            << reservation<TrainReservation>(trip, {}, {}, ticket({}, u"45"_s, u"8"_s)) << false;
        QTest::newRow("other trip") << reservation<TrainReservation>(trip)
                                    << reservation<TrainReservation>(v(train(u"ICE 123"_s, local(7, 0), local(11, 0))))
                                    << false;

        QTest::newRow("bus by number") << v(bus(u"N 42"_s, local(8, 0)))
                                       << v(bus(u"N 42"_s, local(8, 0), u"Frankfurt"_s, u"Berlin"_s)) << true;
        QTest::newRow("bus numbers differ")
            << v(bus(u"N 42"_s, local(8, 0))) << v(bus(u"N 43"_s, local(8, 0))) << false;
        // With a number missing on one side the stops take over: the same two stops match, and the
        // next row with a Munich stop does not.
        QTest::newRow("bus without number, same stops")
            << v(bus({}, local(8, 0))) << v(bus(u"N 42"_s, local(8, 0))) << true;
        QTest::newRow("bus without number, other stop")
            << v(bus({}, local(8, 0))) << v(bus(u"N 42"_s, local(8, 0), u"ZOB Frankfurt"_s, u"ZOB München"_s)) << false;
        QTest::newRow("bus at another time")
            << v(bus(u"N 42"_s, local(8, 0))) << v(bus(u"N 42"_s, local(9, 0))) << false;
        // Half an hour between the arrivals is enough to separate two buses of equal number and
        // departure time.
        auto arriving = bus(u"N 42"_s, local(8, 0));
        arriving.setArrivalTime(local(14, 0));
        auto arrivingLater = arriving;
        arrivingLater.setArrivalTime(local(14, 30));
        QTest::newRow("bus arrivals differ") << v(arriving) << v(arrivingLater) << false;
        // The second side lacks both the reference and the arrival time; neither gap may count as
        // a conflict.
        QTest::newRow("bus reservations") << reservation<BusReservation>(v(arriving), u"B1"_s)
                                          << reservation<BusReservation>(v(bus(u"N 42"_s, local(8, 0)))) << true;

        // boats
        BoatTrip ferry;
        ferry.setDepartureTime(local(9, 0));
        ferry.setDepartureBoatTerminal(place<BoatTerminal>(u"Kiel"_s, 54.3160, 10.1380));
        ferry.setArrivalBoatTerminal(place<BoatTerminal>(u"Oslo"_s, 59.9030, 10.7400));
        auto laterFerry = ferry;
        laterFerry.setDepartureTime(local(10, 0));
        QTest::newRow("boat trip") << v(ferry) << v(ferry) << true;
        QTest::newRow("boat at another time") << v(ferry) << v(laterFerry) << false;
        // Stricter than for trains and buses: a boat booking whose reference is missing on one
        // side is expected not to match, although the trip is identical.
        QTest::newRow("boat reference missing in one")
            << reservation<BoatReservation>(v(ferry), u"F1"_s) << reservation<BoatReservation>(v(ferry)) << false;
        QTest::newRow("boat references equal") << reservation<BoatReservation>(v(ferry), u"F1"_s)
                                               << reservation<BoatReservation>(v(ferry), u"F1"_s) << true;

        // lodging and other local businesses
        const auto adler = hotel(u"Hotel Adler"_s);
        // The day of the check-in counts, not the hour: 15:00 and 16:00 match, and the absent
        // reference is tolerated.
        QTest::newRow("stay, check-in at another hour")
            << stay(adler, u"H1"_s, local(15, 0)) << stay(adler, {}, local(16, 0)) << true;
        // several rooms of one stay are separate bookings
        QTest::newRow("two rooms of one stay")
            << stay(adler, u"H1"_s, local(15, 0)) << stay(adler, u"H2"_s, local(15, 0)) << false;
        QTest::newRow("stay on another day")
            << stay(adler, u"H1"_s, local(15, 0)) << stay(adler, u"H1"_s, local(15, 0, 4)) << false;
        // Name, reference and check-in are all equal, so the distance between the two positions
        // has to be what separates these hotels.
        QTest::newRow("stay at another hotel")
            << stay(adler, u"H1"_s, local(15, 0)) << stay(hotel(u"Hotel Adler"_s, 48.14, 11.58), u"H1"_s, local(15, 0))
            << false;
        // Names are not matched word by word: "Hotel Adler" and "Adler Hotel" at the same
        // coordinates stay two hotels.
        QTest::newRow("hotel names differ") << adler << hotel(u"Adler Hotel"_s) << false;
        // Equal coordinates cannot stand in for a name; without one the answer is no.
        QTest::newRow("hotel without name") << hotel({}) << hotel({}) << false;
        // Unlike the airport and the place above, two different types are accepted here, since
        // both are local businesses with the same name and position.
        QTest::newRow("restaurant and its base type") << v(place<FoodEstablishment>(u"Zur Post"_s, 52.52, 13.40))
                                                      << v(place<LocalBusiness>(u"Zur Post"_s, 52.52, 13.40)) << true;

        // rental cars, taxis, restaurants
        RentalCar car;
        car.setName(u"VW Golf"_s);
        // Captures the car by reference, so it reads the object at the time of the call; both the
        // lambda and the car end with this function.
        auto pickup = [&](const QString &number, const QDateTime &time) {
            auto res = booking<RentalCarReservation>(v(car), number);
            res.setPickupTime(time);
            return v(res);
        };
        // Only the day of the pick-up has to agree, so 9:00 and 11:00 match. The reference must be
        // present on both sides, as the next row shows.
        QTest::newRow("rental car") << pickup(u"R1"_s, local(9, 0)) << pickup(u"R1"_s, local(11, 0)) << true;
        QTest::newRow("rental car reference missing in one")
            << pickup(u"R1"_s, local(9, 0)) << pickup({}, local(9, 0)) << false;
        QTest::newRow("rental car on another day")
            << pickup(u"R1"_s, local(9, 0)) << pickup(u"R1"_s, local(9, 0, 4)) << false;
        Taxi taxi;
        taxi.setName(u"Taxi Berlin"_s);
        auto ride = booking<TaxiReservation>(v(taxi), u"T1"_s);
        ride.setPickupTime(local(9, 0));
        // Holds a blank taxi while reference and pick-up time equal those of the first ride, so
        // the taxi itself is what makes the difference.
        auto otherRide = booking<TaxiReservation>(v(Taxi()), u"T1"_s);
        otherRide.setPickupTime(local(9, 0));
        QTest::newRow("taxi") << v(ride) << v(ride) << true;
        QTest::newRow("taxi of another company") << v(ride) << v(otherRide) << false;
        const auto post = v(place<FoodEstablishment>(u"Zur Post"_s, 52.52, 13.40));
        // Restaurant and reference are fixed, leaving the times as the variable. An end of {}
        // stands for an unknown one, which must not conflict with a known 22:00; the starts 19:00
        // and 19:30 agree by day.
        auto dinner = [&](const QDateTime &start, const QDateTime &end) {
            auto res = booking<FoodEstablishmentReservation>(post, u"D1"_s);
            res.setStartTime(start);
            res.setEndTime(end);
            return v(res);
        };
        QTest::newRow("table, end on the same day")
            << dinner(local(19, 0), {}) << dinner(local(19, 30), local(22, 0)) << true;
        QTest::newRow("table on another day") << dinner(local(19, 0), {}) << dinner(local(19, 0, 4), {}) << false;

        // events
        const auto hall = v(place<Place>(u"Stadthalle"_s, 52.52, 13.40));
        const auto arena = v(place<Place>(u"Arena"_s, 52.50, 13.45));
        // "Concert" and "Concerts" are near enough while the place is the same; at two places the
        // next row refuses them. Names that differ in case alone need no common place.
        QTest::newRow("similar event names at one place") << v(makeEvent(u"Concert"_s, local(20, 0), hall))
                                                          << v(makeEvent(u"Concerts"_s, local(20, 0), hall)) << true;
        QTest::newRow("similar event names at two places") << v(makeEvent(u"Concert"_s, local(20, 0), hall))
                                                           << v(makeEvent(u"Concerts"_s, local(20, 0), arena)) << false;
        QTest::newRow("event names in other case") << v(makeEvent(u"Concert"_s, local(20, 0), hall))
                                                   << v(makeEvent(u"CONCERT"_s, local(20, 0), arena)) << true;
        QTest::newRow("other event at that time")
            << v(makeEvent(u"Concert"_s, local(20, 0))) << v(makeEvent(u"Opera"_s, local(20, 0))) << false;
        QTest::newRow("event at another time")
            << v(makeEvent(u"Concert"_s, local(20, 0))) << v(makeEvent(u"Concert"_s, local(21, 0))) << false;
        // Equal names without a start on either side are not enough to call it one event.
        QTest::newRow("event without start")
            << v(makeEvent(u"Concert"_s, {})) << v(makeEvent(u"Concert"_s, {})) << false;
        const auto concert = v(makeEvent(u"Concert"_s, local(20, 0), hall));
        QTest::newRow("event bookings") << reservation<EventReservation>(concert, u"E1"_s)
                                        << reservation<EventReservation>(concert, u"E1"_s) << true;
        QTest::newRow("event bookings, other references") << reservation<EventReservation>(concert, u"E1"_s)
                                                          << reservation<EventReservation>(concert, u"E2"_s) << false;
        // The shared reference E1 makes up for the missing event. The row after it has neither to
        // go by and must fail.
        QTest::newRow("event booking without the event") << reservation<EventReservation>(concert, u"E1"_s)
                                                         << reservation<EventReservation>(QVariant(), u"E1"_s) << true;
        QTest::newRow("event booking without event or reference")
            << reservation<EventReservation>(concert) << reservation<EventReservation>(QVariant()) << false;
        TouristAttractionVisit visit;
        visit.setTouristAttraction(place<TouristAttraction>(u"Zoo"_s, 52.5, 13.3));
        visit.setArrivalTime(local(10, 0));
        auto laterVisit = visit;
        laterVisit.setArrivalTime(local(11, 0));
        QTest::newRow("visit") << v(visit) << v(visit) << true;
        QTest::newRow("visit at another time") << v(visit) << v(laterVisit) << false;

        // tickets and memberships
        QTest::newRow("ticket tokens differing in prefix case")
            << v(ticket(u"qrCode:ABC123"_s)) << v(ticket(u"qrcode:ABC123"_s)) << true;
        QTest::newRow("ticket tokens differing")
            << v(ticket(u"qrCode:ABC123"_s)) << v(ticket(u"qrCode:ABD123"_s)) << false;
        // Each of the tickets built from here on fills one field, so that a failing row points at
        // the field responsible.
        auto numbered = ticket({});
        numbered.setTicketNumber(u"111"_s);
        auto otherNumber = ticket({});
        otherNumber.setTicketNumber(u"222"_s);
        QTest::newRow("ticket numbers differ") << v(numbered) << v(otherNumber) << false;
        auto valid = ticket({});
        valid.setValidFrom(local(0, 0));
        auto validLater = ticket({});
        validLater.setValidFrom(local(0, 0, 4));
        QTest::newRow("ticket validity differs") << v(valid) << v(validLater) << false;
        auto owned = ticket({});
        owned.setUnderName(person(u"John Smith"_s));
        auto ownedOther = ticket({});
        ownedOther.setUnderName(person(u"Jane Doe"_s));
        QTest::newRow("tickets of two travellers") << v(owned) << v(ownedOther) << false;
        // One ticket knows its number, the other its validity. No field is filled on both sides
        // with different values, so they count as compatible.
        QTest::newRow("ticket without conflict") << v(numbered) << v(valid) << true;
        // A token present on one side only does not disturb the equal number 7081.
        QTest::newRow("membership") << v(membership(u"7081"_s)) << v(membership(u"7081"_s, u"qrCode:XYZ"_s)) << true;
        QTest::newRow("membership numbers differ") << v(membership(u"7081"_s)) << v(membership(u"7082"_s)) << false;
        QTest::newRow("membership tokens differ")
            << v(membership({}, u"qrCode:XYZ"_s)) << v(membership({}, u"qrCode:ABC"_s)) << false;

        // cancellations
        const auto booked = reservation<TrainReservation>(trip, u"X1"_s);
        // The cancellation dates from 1 May, the trip from 3 May, so it can refer to this trip.
        // Both orders are tested because messages may arrive either way round.
        QTest::newRow("cancellation before the trip") << booked << cancellation(u"X1"_s, local(5, 0, 1)) << true;
        QTest::newRow("cancellation first") << cancellation(u"X1"_s, local(5, 0, 1)) << booked << true;
        // Modified at 12:00 on 3 May, two hours after the train arrived: the equal reference X1
        // must not be enough any more.
        QTest::newRow("cancellation after the trip") << booked << cancellation(u"X1"_s, local(12, 0)) << false;
        QTest::newRow("cancellation of another booking") << booked << cancellation(u"X2"_s, local(5, 0, 1)) << false;
        // A plain Reservation has no kind to compare by, so it must not be taken for a train
        // reservation.
        QTest::newRow("base reservation against a kind") << QVariant::fromValue(Reservation()) << booked << false;
    }
    void testIsSame()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(bool, same);
        QCOMPARE(MergeUtil::isSame(lhs, rhs), same);
    }

    void testSeats_data()
    {
        QTest::addColumn<QString>("lhsNumber");
        QTest::addColumn<QString>("lhsSection");
        QTest::addColumn<QString>("rhsNumber");
        QTest::addColumn<QString>("rhsSection");
        QTest::addColumn<bool>("compatible");

        QTest::newRow("seat numbers in other case") << u"12A"_s << QString() << u"12a"_s << QString() << true;
        QTest::newRow("other seat") << u"12A"_s << QString() << u"12B"_s << QString() << false;
        // Case alone is harmless, as the first row shows, but a space between digits and letter
        // breaks the match: "12A" against "12 a" is refused.
        QTest::newRow("seat letter apart") << u"12A"_s << QString() << u"12 a"_s << QString() << false;
        // Words around the number are dropped, so "Seat 12" equals "12".
        QTest::newRow("seat with a word") << u"Seat 12"_s << QString() << u"12"_s << QString() << true;
        // Several seats compare as a set: neither the order nor the separator matters.
        QTest::newRow("seats in other order") << u"12, 14"_s << QString() << u"14/12"_s << QString() << true;
        QTest::newRow("seat known in one") << u"12"_s << QString() << QString() << QString() << true;
        QTest::newRow("sections with leading zero") << QString() << u"07"_s << QString() << u"7"_s << true;
        // A section of 0 is treated as not known and therefore fits any other, here 5.
        QTest::newRow("unknown section 0") << QString() << u"0"_s << QString() << u"5"_s << true;
        QTest::newRow("numeric sections differ") << QString() << u"3"_s << QString() << u"5"_s << false;
        QTest::newRow("sections in other case") << QString() << u"A"_s << QString() << u"a"_s << true;
        QTest::newRow("sections differ") << QString() << u"A"_s << QString() << u"B"_s << false;
        QTest::newRow("number against letter section") << QString() << u"3"_s << QString() << u"C"_s << false;
    }
    void testSeats()
    {
        QFETCH(QString, lhsNumber);
        QFETCH(QString, lhsSection);
        QFETCH(QString, rhsNumber);
        QFETCH(QString, rhsSection);
        QFETCH(bool, compatible);
        // Both reservations share one trip and carry no reference, traveller or token, so the seat
        // is the only thing that can make them incompatible.
        const auto trip = v(ice());
        const auto lhs = reservation<TrainReservation>(trip, {}, {}, ticket({}, lhsNumber, lhsSection));
        const auto rhs = reservation<TrainReservation>(trip, {}, {}, ticket({}, rhsNumber, rhsSection));
        QCOMPARE(MergeUtil::isCompatibleReservation(lhs, rhs), compatible);
        // Compatibility must not depend on the order of the sides, so each row is checked in both
        // directions.
        QCOMPARE(MergeUtil::isCompatibleReservation(rhs, lhs), compatible);
    }

    void testSameMoment_data()
    {
        QTest::addColumn<QDateTime>("lhs");
        QTest::addColumn<QDateTime>("rhs");
        QTest::addColumn<bool>("same");

        // In UTC these three are 8:00, 8:00 and 1:00, as Berlin is two and Tokyo nine hours ahead
        // on that day.
        const QDateTime utc(QDate(2024, 5, 3), QTime(8, 0), Qt::UTC);
        const QDateTime berlin(QDate(2024, 5, 3), QTime(10, 0), QTimeZone("Europe/Berlin"));
        const QDateTime tokyo(QDate(2024, 5, 3), QTime(10, 0), QTimeZone("Asia/Tokyo"));
        QTest::newRow("one instant, two zones") << utc << berlin << true;
        // A time without an explicit zone is compared by its clock reading, so 10:00 matches 10:00
        // in Tokyo. The next row has a zone on both sides, and there the instants differ.
        QTest::newRow("clock time without zone")
            << QDateTime(QDate(2024, 5, 3), QTime(10, 0), Qt::LocalTime) << tokyo << true;
        QTest::newRow("same clock time in two zones") << berlin << tokyo << false;
        // Two invalid times are equal to QDateTime itself, but here an unknown moment never equals
        // another.
        QTest::newRow("invalid") << QDateTime() << QDateTime() << false;
    }
    void testSameMoment()
    {
        QFETCH(QDateTime, lhs);
        QFETCH(QDateTime, rhs);
        QFETCH(bool, same);
        QCOMPARE(MergeUtil::isSameMoment(lhs, rhs), same);
        QCOMPARE(MergeUtil::isSameMoment(rhs, lhs), same);
    }

    void testLegs_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");

        // The complete journey against which the single legs are held. Most of the other sides
        // have no reference, so X1 does not get in the way.
        const auto whole = reservation<TrainReservation>(v(train(u"ICE 123"_s, local(6, 0), local(10, 0))), u"X1"_s);
        // The train numbers 123 and 999 differ, yet both ends match: legs are compared by place
        // and time.
        QTest::newRow("same leg") << whole << reservation<TrainReservation>(v(ice(u"ICE 999"_s))) << true << true;
        QTest::newRow("first leg") << whole
                                   << reservation<TrainReservation>(v(train(
                                          u"ICE 1"_s, local(6, 0), local(8, 0), u"Frankfurt Hbf"_s, u"Hamburg Hbf"_s)))
                                   << true << false;
        QTest::newRow("last leg") << whole
                                  << reservation<TrainReservation>(v(train(
                                         u"ICE 2"_s, local(8, 30), local(10, 0), u"Hamburg Hbf"_s, u"Berlin Hbf"_s)))
                                  << false << true;
        // Has a day but no times and ends at another station of the same city. Against the timed
        // journey, day and city are enough for both ends.
        auto byDay = train(u"ICE 2"_s, {}, {}, u"Frankfurt Hbf"_s, u"Berlin Südkreuz"_s);
        byDay.setDepartureDay(QDate(2024, 5, 3));
        QTest::newRow("leg by day only, same cities")
            << whole << reservation<TrainReservation>(v(byDay)) << true << true;
        // The arrival time equals that of the whole journey, but once a time is given the station
        // has to fit too: Südkreuz is no longer accepted for Hbf. The start is still matched by
        // day.
        auto arrivalTimed = byDay;
        arrivalTimed.setArrivalTime(local(10, 0));
        QTest::newRow("arrival by time at another station")
            << whole << reservation<TrainReservation>(v(arrivalTimed)) << true << false;
        auto otherDay = byDay;
        otherDay.setDepartureDay(QDate(2024, 5, 4));
        QTest::newRow("leg on another day") << whole << reservation<TrainReservation>(v(otherDay)) << false << false;
        // Identical sides still fail: matching by day requires that at least one of the two has a
        // time.
        QTest::newRow("neither has times")
            << reservation<TrainReservation>(v(byDay)) << reservation<TrainReservation>(v(byDay)) << false << false;
        // Hides the bus() helper for the rest of this function. The stop uses the position of the
        // Frankfurt station, so a bus can begin the same journey as a train; with no arrival set,
        // the end cannot match.
        auto bus = BusTrip();
        bus.setDepartureTime(local(6, 0));
        bus.setDepartureBusStop(place<BusStation>(u"Frankfurt Hbf"_s, 50.1070, 8.6633));
        QTest::newRow("bus leg of a train journey") << whole << reservation<BusReservation>(v(bus)) << true << false;
        QTest::newRow("flight and train")
            << whole << reservation<FlightReservation>(v(flight(u"LH"_s, u"1"_s))) << false << false;
        // The trip is exactly the same, but X1 against X2 marks two bookings, which rules out both
        // ends.
        QTest::newRow("other booking") << whole << reservation<TrainReservation>(v(ice()), u"X2"_s) << false << false;
    }
    void testLegs()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(bool, start);
        QFETCH(bool, end);
        QCOMPARE(MergeUtil::isSameLegStart(lhs, rhs), start);
        QCOMPARE(MergeUtil::isSameLegEnd(lhs, rhs), end);
    }

    void testLogsTrainDecisions()
    {
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.comparator.debug=true"_s);
        // Announced before the call, because QTest matches messages as they arrive and fails the
        // test if an expected one never comes. The second trip has no number, which triggers the
        // other message.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^departure time .* true$"_s));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^missing train number"_s));
        QVERIFY(MergeUtil::isSame(v(ice()), v(ice(QString()))));
        // Takes the debug rule back so that the following test does not run with it.
        QLoggingCategory::setFilterRules(QString());
    }

    // Last: registered rules stay for the rest of the process.
    void testRegisteredComparator()
    {
        const auto parcel = [](const QString &label) { return QVariant::fromValue(Parcel { label }); };
        // Taken before anything is registered: the fallback ignores the label, so "a" and "b" are
        // the same. This gives the later checks something to differ from.
        QVERIFY(MergeUtil::isSame(parcel(u"a"_s), parcel(u"b"_s)));

        MergeUtil::registerComparator(qMetaTypeId<Parcel>(), [](const QVariant &lhs, const QVariant &rhs) {
            return lhs.value<Parcel>().label == rhs.value<Parcel>().label;
        });
        QVERIFY(!MergeUtil::isSame(parcel(u"a"_s), parcel(u"b"_s)));
        QVERIFY(MergeUtil::isSame(parcel(u"a"_s), parcel(u"a"_s)));

        // A second registration for the same type replaces the first; otherwise two equal labels
        // would still match.
        MergeUtil::registerComparator(qMetaTypeId<Parcel>(), [](const QVariant &, const QVariant &) { return false; });
        QVERIFY(!MergeUtil::isSame(parcel(u"a"_s), parcel(u"a"_s)));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"empty comparator"_s));
        // An empty comparator is refused with a warning and the previous one stays. The check
        // below can tell: had the entry been removed, the fallback would accept the two parcels.
        MergeUtil::registerComparator(qMetaTypeId<Parcel>(), {});
        QVERIFY(!MergeUtil::isSame(parcel(u"a"_s), parcel(u"a"_s)));

        // types with rules of their own ignore registered ones, except tickets once no field conflicts
        MergeUtil::registerComparator(qMetaTypeId<Ticket>(), [](const QVariant &, const QVariant &) { return false; });
        MergeUtil::registerComparator(qMetaTypeId<Event>(), [](const QVariant &, const QVariant &) { return false; });
        // The tokens are equal, so the ticket's own rules raise no objection and the registered
        // comparator gets the last word, which is no. The event below never reaches its comparator
        // and still matches.
        QVERIFY(!MergeUtil::isSame(v(ticket(u"qrCode:A"_s)), v(ticket(u"qrCode:A"_s))));
        QVERIFY(MergeUtil::isSame(v(makeEvent(u"Concert"_s, local(20, 0))), v(makeEvent(u"Concert"_s, local(20, 0)))));
    }
};

// Runs with a QCoreApplication and so needs no display. The moc output is included after it
// because a Q_OBJECT class defined in a source file has no header for moc to process.
QTEST_GUILESS_MAIN(MergeUtilTest)

#include "tst_mergeutil.moc"
