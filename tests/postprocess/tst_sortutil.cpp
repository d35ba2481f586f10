/*
 * Pins down how travel elements are placed in time and ordered: first the start and end times
 * derived from various model types, then the pairwise comparison, then the sorting of whole lists.
 * The helpers at the top build variants with few fields set, so that a row contains little besides
 * what it tests. isBefore() can leave two elements unordered in both directions, and the sort rows
 * show what has to come out of such input. Labels stored as reservation numbers let testSort()
 * recognize the elements afterwards.
 */
#include "postprocess/sortutil.h"

#include "model/boattrip.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/rentalcarreservation.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;

namespace {
// Uses the machine's local zone. As long as both sides of a comparison do so, the expected results
// do not depend on where the test runs.
QDateTime local(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

QDateTime zoned(int y, int m, int d, int h, int min, int s, const char *zone)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone(zone));
}

// QDateTime's operator== compares points in time, so 12:00 in Paris equals 10:00 UTC in summer.
// Comparing text also checks the clock time and the zone, as in "2024-05-03T23:59:59
// Europe/Paris".
QString describe(const QDateTime &dt)
{
    if (!dt.isValid()) {
        return QStringLiteral("invalid");
    }
    const auto zone = dt.timeSpec() == Qt::TimeZone ? QString::fromUtf8(dt.timeZone().id())
        : dt.timeSpec() == Qt::LocalTime            ? QStringLiteral("local")
                                                    : QStringLiteral("other");
    return dt.toString(u"yyyy-MM-ddTHH:mm:ss") + QLatin1Char(' ') + zone;
}

Person person(const QString &name)
{
    Person p;
    p.setName(name);
    return p;
}

// Leaves all times unset, so start and end have to come from the day and the time zones of the two
// airports.
Flight dayOnlyFlight(const QString &from, const QString &to)
{
    Flight f;
    f.setDepartureDay(QDate(2024, 5, 3));
    Airport dep;
    dep.setIataCode(from);
    f.setDepartureAirport(dep);
    Airport arr;
    arr.setIataCode(to);
    f.setArrivalAirport(arr);
    return f;
}

// The fixed train number makes trips with equal departure times count as the same trip, which the
// comparison by traveller depends on.
TrainTrip trip(const QDateTime &departure)
{
    TrainTrip t;
    t.setDepartureTime(departure);
    t.setTrainNumber(QStringLiteral("ICE 123"));
    return t;
}

// label is stored as the reservation number, where testSort() reads it back. Traveller and ticket
// are left out for a null string, the default; an empty but non-null string would still create
// them.
QVariant train(
    const QString &label, const QDateTime &departure, const QString &traveller = {}, const QString &ticketName = {})
{
    TrainReservation res;
    res.setReservationNumber(label);
    res.setReservationFor(QVariant::fromValue(trip(departure)));
    if (!traveller.isNull()) {
        res.setUnderName(QVariant::fromValue(person(traveller)));
    }
    if (!ticketName.isNull()) {
        Ticket t;
        t.setName(ticketName);
        res.setReservedTicket(QVariant::fromValue(t));
    }
    return QVariant::fromValue(res);
}

QVariant lodging(
    const QString &label, const QDateTime &checkin, const QDateTime &checkout, const QString &traveller = {})
{
    LodgingReservation res;
    res.setReservationNumber(label);
    res.setCheckinTime(checkin);
    res.setCheckoutTime(checkout);
    if (!traveller.isNull()) {
        res.setUnderName(QVariant::fromValue(person(traveller)));
    }
    return QVariant::fromValue(res);
}

QVariant flightAt(const QString &label, const QDateTime &departure)
{
    Flight f;
    f.setDepartureTime(departure);
    FlightReservation res;
    res.setReservationNumber(label);
    res.setReservationFor(QVariant::fromValue(f));
    return QVariant::fromValue(res);
}
} // namespace

class SortUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testStartEnd_data()
    {
        QTest::addColumn<QVariant>("element");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("hasStart");
        QTest::addColumn<bool>("hasEnd");

        // A stay is reduced to its day boundaries: check-in at 15:00 on May 3 becomes 23:59:59,
        // check-out at 11:00 on May 5 becomes 00:00. hasStartTime() is false for it, while
        // hasEndTime() is true.
        QTest::newRow("lodging: check-in day's end to check-out day's start")
            << lodging({}, local(2024, 5, 3, 15, 0), local(2024, 5, 5, 11, 0))
            << QStringLiteral("2024-05-03T23:59:59 local") << QStringLiteral("2024-05-05T00:00:00 local") << false
            << true;
        // Both day boundaries have to be taken in the hotel's zone; a conversion to local time
        // would show up in the text.
        QTest::newRow("lodging keeps a named zone")
            << lodging({}, zoned(2024, 5, 3, 15, 0, 0, "Europe/Paris"), zoned(2024, 5, 5, 11, 0, 0, "Europe/Paris"))
            << QStringLiteral("2024-05-03T23:59:59 Europe/Paris") << QStringLiteral("2024-05-05T00:00:00 Europe/Paris")
            << false << true;

        Flight timed;
        timed.setDepartureTime(local(2024, 5, 3, 20, 0));
        timed.setArrivalTime(local(2024, 5, 3, 22, 0));
        FlightReservation timedRes;
        timedRes.setReservationFor(QVariant::fromValue(timed));
        QTest::newRow("flight reservation")
            << QVariant::fromValue(timedRes) << QStringLiteral("2024-05-03T20:00:00 local")
            << QStringLiteral("2024-05-03T22:00:00 local") << true << true;

        // Without a departure time the boarding time serves as start, yet hasStartTime() stays
        // false. The end falls back to the end of the day.
        Flight boarding;
        boarding.setBoardingTime(local(2024, 5, 3, 19, 30));
        QTest::newRow("flight by boarding time")
            << QVariant::fromValue(boarding) << QStringLiteral("2024-05-03T19:30:00 local")
            << QStringLiteral("2024-05-03T23:59:59 local") << false << false;

        // Start and end each use their own airport's zone. The clock times are equal, but New York
        // is six hours behind Paris on that date, so the end is still six hours after the start.
        QTest::newRow("flight by day, airport zones")
            << QVariant::fromValue(dayOnlyFlight(QStringLiteral("CDG"), QStringLiteral("JFK")))
            << QStringLiteral("2024-05-03T23:59:59 Europe/Paris")
            << QStringLiteral("2024-05-03T23:59:59 America/New_York") << false << false;
        // Neither the empty code nor QQQ leads to a zone, so the end of the day is taken in local
        // time.
        QTest::newRow("flight by day, unknown airports stay local")
            << QVariant::fromValue(dayOnlyFlight(QString(), QStringLiteral("QQQ")))
            << QStringLiteral("2024-05-03T23:59:59 local") << QStringLiteral("2024-05-03T23:59:59 local") << false
            << false;

        TrainTrip dayTrain;
        dayTrain.setDepartureDay(QDate(2024, 5, 3));
        QTest::newRow("train by day") << QVariant::fromValue(dayTrain) << QStringLiteral("2024-05-03T23:59:59 local")
                                      << QStringLiteral("2024-05-03T23:59:59 local") << false << false;
        // Unlike the train and the flight, a bus gets no end-of-day fallback for a missing
        // arrival.
        BusTrip dayBus;
        dayBus.setDepartureDay(QDate(2024, 5, 3));
        QTest::newRow("bus by day has no end")
            << QVariant::fromValue(dayBus) << QStringLiteral("2024-05-03T23:59:59 local") << QStringLiteral("invalid")
            << false << false;
        BoatTrip boat;
        boat.setDepartureTime(local(2024, 5, 3, 8, 0));
        boat.setArrivalTime(local(2024, 5, 3, 9, 0));
        QTest::newRow("boat") << QVariant::fromValue(boat) << QStringLiteral("2024-05-03T08:00:00 local")
                              << QStringLiteral("2024-05-03T09:00:00 local") << true << true;

        // A missing end is filled with the end of the start day; hasEndTime() being false is what
        // tells this estimate from a stored time.
        FoodEstablishmentReservation food;
        food.setStartTime(local(2024, 5, 3, 19, 0));
        QTest::newRow("restaurant without end")
            << QVariant::fromValue(food) << QStringLiteral("2024-05-03T19:00:00 local")
            << QStringLiteral("2024-05-03T23:59:59 local") << true << false;

        // Pickup and dropoff times are returned, but hasStartTime() and hasEndTime() do not count
        // them, so a valid start does not imply hasStartTime().
        RentalCarReservation car;
        car.setPickupTime(local(2024, 5, 3, 9, 0));
        car.setDropoffTime(local(2024, 5, 6, 9, 0));
        QTest::newRow("rental car") << QVariant::fromValue(car) << QStringLiteral("2024-05-03T09:00:00 local")
                                    << QStringLiteral("2024-05-06T09:00:00 local") << false << false;
        TaxiReservation taxi;
        taxi.setPickupTime(local(2024, 5, 3, 9, 0));
        QTest::newRow("taxi has no end") << QVariant::fromValue(taxi) << QStringLiteral("2024-05-03T09:00:00 local")
                                         << QStringLiteral("invalid") << false << false;

        // For a visit the arrival is the start and the departure the end, the reverse of a trip.
        TouristAttractionVisit visit;
        visit.setArrivalTime(local(2024, 5, 3, 10, 0));
        visit.setDepartureTime(local(2024, 5, 3, 12, 0));
        QTest::newRow("visit") << QVariant::fromValue(visit) << QStringLiteral("2024-05-03T10:00:00 local")
                               << QStringLiteral("2024-05-03T12:00:00 local") << true << true;
        Event event;
        event.setStartDate(local(2024, 5, 3, 20, 0));
        event.setEndDate(local(2024, 5, 3, 23, 0));
        QTest::newRow("event") << QVariant::fromValue(event) << QStringLiteral("2024-05-03T20:00:00 local")
                               << QStringLiteral("2024-05-03T23:00:00 local") << true << true;
        Ticket ticket;
        ticket.setValidFrom(local(2024, 5, 1, 0, 0));
        ticket.setValidUntil(local(2024, 5, 31, 0, 0));
        QTest::newRow("ticket") << QVariant::fromValue(ticket) << QStringLiteral("2024-05-01T00:00:00 local")
                                << QStringLiteral("2024-05-31T00:00:00 local") << true << true;
        ProgramMembership membership;
        membership.setValidFrom(local(2024, 1, 1, 0, 0));
        QTest::newRow("membership") << QVariant::fromValue(membership) << QStringLiteral("2024-01-01T00:00:00 local")
                                    << QStringLiteral("invalid") << true << false;
        // A type without times yields invalid values, as does the null variant below.
        QTest::newRow("other type") << QVariant::fromValue(person(QStringLiteral("A"))) << QStringLiteral("invalid")
                                    << QStringLiteral("invalid") << false << false;
        QTest::newRow("null") << QVariant() << QStringLiteral("invalid") << QStringLiteral("invalid") << false << false;
    }
    void testStartEnd()
    {
        QFETCH(QVariant, element);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, hasStart);
        QFETCH(bool, hasEnd);
        QCOMPARE(describe(SortUtil::startDateTime(element)), start);
        QCOMPARE(describe(SortUtil::endDateTime(element)), end);
        QCOMPARE(SortUtil::hasStartTime(element), hasStart);
        QCOMPARE(SortUtil::hasEndTime(element), hasEnd);
    }

    void testIsBefore_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        // False in both columns means unordered, which is not the same as equal.
        QTest::addColumn<bool>("lhsFirst");
        QTest::addColumn<bool>("rhsFirst");

        const auto dep = local(2024, 5, 3, 10, 0);
        // By its check-in at 15:00 the hotel would come first; its derived start of 23:59:59 puts
        // it after the 20:00 flight.
        QTest::newRow("evening flight before that day's hotel")
            << flightAt({}, local(2024, 5, 3, 20, 0)) << lodging({}, local(2024, 5, 3, 15, 0), local(2024, 5, 5, 11, 0))
            << true << false;
        // Check-ins at 15:00 and 16:00 both become 23:59:59, so the starts tie and the end
        // decides: May 4 against May 6.
        QTest::newRow("same check-in, earlier check-out first")
            << lodging({}, local(2024, 5, 3, 15, 0), local(2024, 5, 4, 11, 0))
            << lodging({}, local(2024, 5, 3, 16, 0), local(2024, 5, 6, 11, 0)) << true << false;
        QTest::newRow("travellers of one trip by name")
            << train({}, dep, QStringLiteral("Alice")) << train({}, dep, QStringLiteral("Bob")) << true << false;
        // Time, train and traveller are all equal here, which leaves the ticket name to decide.
        QTest::newRow("one traveller's tickets by name")
            << train({}, dep, QStringLiteral("Alice"), QStringLiteral("Ticket A"))
            << train({}, dep, QStringLiteral("Alice"), QStringLiteral("Ticket B")) << true << false;
        // A missing traveller is not treated as an empty name, which would sort before Bob.
        QTest::newRow("without traveller unordered")
            << train({}, dep) << train({}, dep, QStringLiteral("Bob")) << false << false;
        TrainReservation otherTrip;
        auto t = trip(dep);
        // RE 7 instead of ICE 123 makes this another trip, so Alice and Bob must not be compared
        // by name.
        t.setTrainNumber(QStringLiteral("RE 7"));
        otherTrip.setReservationFor(QVariant::fromValue(t));
        otherTrip.setUnderName(QVariant::fromValue(person(QStringLiteral("Alice"))));
        QTest::newRow("different trips at one time unordered")
            << QVariant::fromValue(otherTrip) << train({}, dep, QStringLiteral("Bob")) << false << false;
        QTest::newRow("different types at one time unordered")
            << flightAt({}, dep) << train({}, dep, QStringLiteral("Bob")) << false << false;
        // 20:00 precedes the 23:59:59 assumed for a bare day. The empty airport codes keep both
        // values in local time, so the machine's zone has no influence.
        QTest::newRow("known time before day only") << QVariant::fromValue(trip(local(2024, 5, 3, 20, 0)))
                                                    << QVariant::fromValue(dayOnlyFlight({}, {})) << true << false;
        // A person has no start time, and an invalid start goes before a valid one.
        QTest::newRow("no time before any time")
            << QVariant::fromValue(person({})) << flightAt({}, dep) << true << false;
    }
    void testIsBefore()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(bool, lhsFirst);
        QFETCH(bool, rhsFirst);
        QCOMPARE(SortUtil::isBefore(lhs, rhs), lhsFirst);
        // The swapped call catches a comparison that claims both orders at once.
        QCOMPARE(SortUtil::isBefore(rhs, lhs), rhsFirst);
    }

    void testSort_data()
    {
        QTest::addColumn<QList<QVariant>>("elements");
        QTest::addColumn<QStringList>("order");

        const auto dep = local(2024, 5, 3, 10, 0);
        QTest::newRow("by start time") << QList<QVariant> { train(QStringLiteral("C"), local(2024, 5, 3, 12, 0)),
            train(QStringLiteral("A"), local(2024, 5, 3, 10, 0)), train(QStringLiteral("B"), local(2024, 5, 3, 11, 0)) }
                                       << QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
        // The order 2, 1, 3 shows that the reservation number is no sort key and that ties are
        // stable.
        QTest::newRow("ties keep their order") << QList<QVariant> {
            train(QStringLiteral("2"), dep), train(QStringLiteral("1"), dep), train(QStringLiteral("3"), dep)
        } << QStringList { QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3") };
        QTest::newRow("travellers by name")
            << QList<QVariant> { train(QStringLiteral("Bob"), dep, QStringLiteral("Bob")),
                   train(QStringLiteral("Alice"), dep, QStringLiteral("Alice")) }
            << QStringList { QStringLiteral("Alice"), QStringLiteral("Bob") };
        // the reservation without traveller is unordered against both, yet Alice must not stay behind Bob
        QTest::newRow("unordered element between two ordered ones")
            << QList<QVariant> { train(QStringLiteral("Bob"), dep, QStringLiteral("Bob")),
                   train(QStringLiteral("none"), dep), train(QStringLiteral("Alice"), dep, QStringLiteral("Alice")) }
            << QStringList { QStringLiteral("none"), QStringLiteral("Alice"), QStringLiteral("Bob") };
        // The early train leads with 9:00; the other three tie at 10:00. Of these, Bob has to wait
        // for Alice, while the flight is unordered against both and stays last. Repeatedly taking
        // the first remaining element that no other remaining one precedes gives this result, and
        // also that of the row above.
        QTest::newRow("ties among different start times")
            << QList<QVariant> { train(QStringLiteral("Bob"), dep, QStringLiteral("Bob")),
                   train(QStringLiteral("early"), local(2024, 5, 3, 9, 0)),
                   train(QStringLiteral("Alice"), dep, QStringLiteral("Alice")),
                   flightAt(QStringLiteral("flight"), dep) }
            << QStringList { QStringLiteral("early"), QStringLiteral("Alice"), QStringLiteral("Bob"),
                   QStringLiteral("flight") };
        // check-out orders 1 before 2, names 2 before 3 and 3 before 1: a cycle, broken in input order
        const auto checkin = local(2024, 5, 3, 15, 0);
        // Stay 3 has no check-out, so against it the names decide, while 1 and 2 are ordered by
        // their ends. std::sort() and std::stable_sort() require a strict weak ordering, so
        // isBefore() cannot simply be handed to them for such input.
        QTest::newRow("cyclic ties") << QList<QVariant> {
            lodging(QStringLiteral("1"), checkin, local(2024, 5, 5, 11, 0), QStringLiteral("Carol")),
            lodging(QStringLiteral("2"), checkin, local(2024, 5, 6, 11, 0), QStringLiteral("Alice")),
            lodging(QStringLiteral("3"), checkin, QDateTime(), QStringLiteral("Bob"))
        } << QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
        QTest::newRow("empty") << QList<QVariant> {} << QStringList {};
    }
    void testSort()
    {
        QFETCH(QList<QVariant>, elements);
        QFETCH(QStringList, order);
        SortUtil::sort(elements);
        QStringList labels;
        for (const auto &e : elements) {
            // Reads the number through Reservation, so trains, flights and stays can be mixed in
            // one list. The rows have to hold reservations, not bare trips, for the labels to be
            // found.
            labels.push_back(JsonLd::valueAs<Reservation>(e).reservationNumber());
        }
        QCOMPARE(labels, order);
    }
};

// Defines main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(SortUtilTest)

#include "tst_sortutil.moc"
