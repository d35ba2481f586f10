/*
 * Pins the results of == and < for the value classes. Each row builds two values of one class, and
 * the row() helper applies the operators while the table is being filled, storing plain booleans
 * together with the expected relation. A single test function can therefore check classes that
 * have no common type. Pairs that are neither equal nor less in either direction are an expected
 * outcome too.
 */
#include "shared/valuetypes.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// The relation between the two sides of a row. Unordered means that ==, < and the reversed < are
// all false.
enum Expected
{
    Equal,
    LhsLess,
    RhsLess,
    Unordered
};

// Builds a filled value inside an expression, so a row can be written as one call. T has to be
// named by the caller because it cannot be deduced from the lambda.
template<typename T, typename F>
T make(F &&fill)
{
    T value;
    fill(value);
    return value;
}

// The day is fixed, so a larger hour is a later time. Hours must be within 0 to 23, since others
// give an invalid QTime.
QDateTime utc(int hour)
{
    return QDateTime({ 2024, 5, 1 }, { hour, 0 }, Qt::UTC);
}
} // namespace
// Needed for the Expected column. The macro specialises a Qt template and therefore has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Expected)

// Rows compare two values of one class through its own operators; they pin the
// comparison order where it is not simply the reverse of the property order.
class ComparisonTest : public QObject
{
    Q_OBJECT
private:
    // Both sides have to be of the same class, as T is deduced from the two of them. Columns must
    // have been added before the first call, in the order equal, less, greater, expected, because
    // the values are streamed by position.
    template<typename T>
    static void row(const char *name, const T &lhs, const T &rhs, Expected expected)
    {
        const bool equal = lhs == rhs;
        const bool less = lhs < rhs;
        const bool greater = rhs < lhs;
        QTest::newRow(name) << equal << less << greater << expected;
    }

private Q_SLOTS:
    // Many rows set two fields that point in opposite directions, so the result reveals which
    // field is compared first. In the first row the given names say A before B while the names say
    // Z after A; LhsLess shows that the given name decided.
    void order_data()
    {
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("less");
        QTest::addColumn<bool>("greater");
        QTest::addColumn<Expected>("expected");

        row("Person: givenName before name", make<Person>([](auto &p) {
            p.setGivenName(u"A"_s);
            p.setName(u"Z"_s);
        }),
            make<Person>([](auto &p) {
                p.setGivenName(u"B"_s);
                p.setName(u"A"_s);
            }),
            LhsLess);
        // QString's own == treats null and empty as equal, but these values do not. They differ
        // without either being less, so a sort sees them as equivalent although == says otherwise.
        row("Person: null and empty email unordered", make<Person>([](auto &p) { p.setEmail(u""_s); }), Person(),
            Unordered);
        row("Airport: code decides first", make<Airport>([](auto &a) {
            a.setIataCode(u"ABC"_s);
            a.setName(u"Z"_s);
        }),
            make<Airport>([](auto &a) {
                a.setIataCode(u"XYZ"_s);
                a.setName(u"A"_s);
            }),
            LhsLess);
        // The codes tie, so the comparison goes on to the name, where B comes after A.
        row("Airport: equal codes ordered by name", make<Airport>([](auto &a) {
            a.setIataCode(u"ABC"_s);
            a.setName(u"B"_s);
        }),
            make<Airport>([](auto &a) {
                a.setIataCode(u"ABC"_s);
                a.setName(u"A"_s);
            }),
            RhsLess);
        row("Place: identifier before name", make<Place>([](auto &p) {
            p.setIdentifier(u"1"_s);
            p.setName(u"Z"_s);
        }),
            make<Place>([](auto &p) {
                p.setIdentifier(u"2"_s);
                p.setName(u"A"_s);
            }),
            LhsLess);
        row("TrainStation: telephone differs", make<TrainStation>([](auto &s) { s.setTelephone(u"1"_s); }),
            make<TrainStation>([](auto &s) { s.setTelephone(u"2"_s); }), LhsLess);
        // By name the left side would be less. The differing action lists end the comparison
        // before that, and as lists have no order here, neither side is less.
        row("Organization: differing action lists end unordered", make<Organization>([](auto &o) {
            o.setPotentialAction({ QVariant(ViewAction()) });
            o.setName(u"A"_s);
        }),
            make<Organization>([](auto &o) { o.setName(u"B"_s); }), Unordered);
        row("Airline: code before organisation fields", make<Airline>([](auto &a) {
            a.setIataCode(u"LH"_s);
            a.setName(u"Z"_s);
        }),
            make<Airline>([](auto &a) {
                a.setIataCode(u"AF"_s);
                a.setName(u"A"_s);
            }),
            RhsLess);
        // An unset location and a default Place are different values, but there is no order
        // between them.
        row("Event: null location against a place", make<Event>([](auto &e) { e.setLocation(Place()); }), Event(),
            Unordered);
        // 10:00 UTC and 12:00 in Berlin are the same instant on this day, which QDateTime's own ==
        // treats as equal. Here the two stay distinct, and the UTC value sorts first.
        row("Event: UTC door time before zoned one at the same instant",
            make<Event>([](auto &e) { e.setDoorTime(utc(10)); }),
            make<Event>([](auto &e) { e.setDoorTime(utc(10).toTimeZone(QTimeZone("Europe/Berlin"))); }), LhsLess);
        // The start times alone would give LhsLess, so Unordered shows that the action lists are
        // looked at earlier.
        row("Event: action list decides before times", make<Event>([](auto &e) {
            e.setPotentialAction({ QVariant(CancelAction()) });
            e.setStartDate(utc(1));
        }),
            make<Event>([](auto &e) { e.setStartDate(utc(2)); }), Unordered);
        // A nested value takes part through its own fields: Museum sorts after Castle, so the
        // right side is less.
        row("TouristAttractionVisit: attraction name", make<TouristAttractionVisit>([](auto &v) {
            TouristAttraction a;
            a.setName(u"Museum"_s);
            v.setTouristAttraction(a);
        }),
            make<TouristAttractionVisit>([](auto &v) {
                TouristAttraction a;
                a.setName(u"Castle"_s);
                v.setTouristAttraction(a);
            }),
            RhsLess);
        row("EmailMessage: empty and null encodingFormat",
            make<EmailMessage>([](auto &m) { m.setEncodingFormat(u""_s); }), EmailMessage(), Unordered);
        // Result 1 is below 2 and decides, although the target on the left sorts after the one on
        // the right.
        row("CancelAction: result before target", make<CancelAction>([](auto &a) {
            a.setResult(1);
            a.setTarget(QUrl(u"https://b"_s));
        }),
            make<CancelAction>([](auto &a) {
                a.setResult(2);
                a.setTarget(QUrl(u"https://a"_s));
            }),
            LhsLess);

        row("Flight: stored day decides first", make<Flight>([](auto &f) {
            f.setDepartureDay({ 2024, 1, 1 });
            f.setFlightNumber(u"Z"_s);
        }),
            make<Flight>([](auto &f) {
                f.setDepartureDay({ 2024, 1, 2 });
                f.setFlightNumber(u"A"_s);
            }),
            LhsLess);
        // An unset day sorts before any set one. The flight number would say the opposite, since Z
        // comes after an unset string.
        row("Flight: no stored day before a stored day", make<Flight>([](auto &f) { f.setFlightNumber(u"Z"_s); }),
            make<Flight>([](auto &f) {
                f.setDepartureDay({ 2024, 1, 2 });
            }),
            LhsLess);
        row("Flight: boarding time before flight number", make<Flight>([](auto &f) {
            f.setBoardingTime(utc(9));
            f.setFlightNumber(u"Z"_s);
        }),
            make<Flight>([](auto &f) {
                f.setBoardingTime(utc(10));
                f.setFlightNumber(u"A"_s);
            }),
            LhsLess);
        row("TrainTrip: train number first", make<TrainTrip>([](auto &t) {
            t.setTrainNumber(u"1"_s);
            t.setDepartureDay({ 2024, 1, 2 });
        }),
            make<TrainTrip>([](auto &t) {
                t.setTrainNumber(u"2"_s);
                t.setDepartureDay({ 2024, 1, 1 });
            }),
            LhsLess);
        // Complements the row above: the day is compared after the train number, but it still
        // separates two trips that agree in everything else.
        row("TrainTrip: stored day alone", make<TrainTrip>([](auto &t) {
            t.setDepartureDay({ 2024, 1, 1 });
        }),
            make<TrainTrip>([](auto &t) {
                t.setDepartureDay({ 2024, 1, 2 });
            }),
            LhsLess);
        // Unlike for TrainTrip, trips that differ only in the stored day are equal, so code that
        // removes duplicates by == would merge them.
        row("BusTrip: stored day takes no part", make<BusTrip>([](auto &t) {
            t.setDepartureDay({ 2024, 1, 1 });
        }),
            make<BusTrip>([](auto &t) {
                t.setDepartureDay({ 2024, 1, 2 });
            }),
            Equal);
        row("BusTrip: provider before bus number", make<BusTrip>([](auto &t) {
            Organization o;
            o.setName(u"A"_s);
            t.setProvider(o);
            t.setBusNumber(u"9"_s);
        }),
            make<BusTrip>([](auto &t) {
                Organization o;
                o.setName(u"B"_s);
                t.setProvider(o);
                t.setBusNumber(u"1"_s);
            }),
            LhsLess);
        row("BoatTrip: departure time first", make<BoatTrip>([](auto &t) {
            t.setDepartureTime(utc(8));
            t.setName(u"Z"_s);
        }),
            make<BoatTrip>([](auto &t) {
                t.setDepartureTime(utc(9));
                t.setName(u"A"_s);
            }),
            LhsLess);
        row("RentalCar: brand first", make<RentalCar>([](auto &c) {
            Brand b;
            b.setName(u"A"_s);
            c.setBrand(b);
            c.setName(u"Z"_s);
        }),
            make<RentalCar>([](auto &c) {
                Brand b;
                b.setName(u"B"_s);
                c.setBrand(b);
                c.setName(u"A"_s);
            }),
            LhsLess);
        row("Seat: identifier first", make<Seat>([](auto &s) {
            s.setIdentifier(u"1"_s);
            s.setSeatNumber(u"9"_s);
        }),
            make<Seat>([](auto &s) {
                s.setIdentifier(u"2"_s);
                s.setSeatNumber(u"1"_s);
            }),
            LhsLess);
        // The comparison is case-sensitive by character code: q is 0x71 and Q is 0x51, so the
        // upper-case token comes first.
        row("Ticket: token prefix case matters", make<Ticket>([](auto &t) { t.setTicketToken(u"qrcode:A"_s); }),
            make<Ticket>([](auto &t) { t.setTicketToken(u"QRCODE:A"_s); }), RhsLess);
        // The differing lists hide the name order A before B. The next row shows that an
        // identifier is compared earlier and still decides in spite of differing lists.
        row("Ticket: differing subjectOf unordered", make<Ticket>([](auto &t) {
            t.setSubjectOf({ 1 });
            t.setName(u"A"_s);
        }),
            make<Ticket>([](auto &t) { t.setName(u"B"_s); }), Unordered);
        row("Ticket: identifier decides before subjectOf", make<Ticket>([](auto &t) {
            t.setSubjectOf({ 1 });
            t.setIdentifier(u"1"_s);
        }),
            make<Ticket>([](auto &t) { t.setIdentifier(u"2"_s); }), LhsLess);
        // NaN is not equal to itself in C++, so a plain == on the prices would make two unpriced
        // tickets differ. Setting the name and clearing it again gives a left side that went
        // through the setters but ends with the same content as Ticket().
        row("Ticket: NaN prices equal", make<Ticket>([](auto &t) {
            t.setName(u"x"_s);
            t.setName(QString());
        }),
            Ticket(), Equal);
        row("ProgramMembership: validUntil first", make<ProgramMembership>([](auto &m) {
            m.setValidUntil(utc(1));
            m.setProgramName(u"Z"_s);
        }),
            make<ProgramMembership>([](auto &m) {
                m.setValidUntil(utc(2));
                m.setProgramName(u"A"_s);
            }),
            LhsLess);

        row("Reservation: priceCurrency first", make<Reservation>([](auto &r) {
            r.setPriceCurrency(u"EUR"_s);
            r.setReservationNumber(u"Z"_s);
        }),
            make<Reservation>([](auto &r) {
                r.setPriceCurrency(u"USD"_s);
                r.setReservationNumber(u"A"_s);
            }),
            LhsLess);
        // The check-in times tie, so the comparison reaches the reservation number, where A comes
        // before B.
        row("LodgingReservation: reservation number decides at the end", make<LodgingReservation>([](auto &r) {
            r.setCheckinTime(utc(1));
            r.setReservationNumber(u"A"_s);
        }),
            make<LodgingReservation>([](auto &r) {
                r.setCheckinTime(utc(1));
                r.setReservationNumber(u"B"_s);
            }),
            LhsLess);
        // The two values are built separately, so equality has to come from their content and not
        // from being copies of one object.
        row("TrainReservation: equal separate values",
            make<TrainReservation>([](auto &r) { r.setUrl(QUrl(u"https://x"_s)); }),
            make<TrainReservation>([](auto &r) { r.setUrl(QUrl(u"https://x"_s)); }), Equal);
        row("TrainReservation: priceCurrency", make<TrainReservation>([](auto &r) { r.setPriceCurrency(u"CHF"_s); }),
            make<TrainReservation>([](auto &r) { r.setPriceCurrency(u"EUR"_s); }), LhsLess);
        // 19:00 comes before 20:00 and decides, although the party of 8 is larger than the party
        // of 2.
        row("FoodEstablishmentReservation: start time before party size",
            make<FoodEstablishmentReservation>([](auto &r) {
                r.setStartTime(utc(19));
                r.setPartySize(8);
            }),
            make<FoodEstablishmentReservation>([](auto &r) {
                r.setStartTime(utc(20));
                r.setPartySize(2);
            }),
            LhsLess);
        // The boarding group belongs to FlightReservation and the reservation number to its base.
        // Comparing the base first would turn this into RhsLess.
        row("FlightReservation: own fields before base fields", make<FlightReservation>([](auto &r) {
            r.setBoardingGroup(u"A"_s);
            r.setReservationNumber(u"Z"_s);
        }),
            make<FlightReservation>([](auto &r) {
                r.setBoardingGroup(u"B"_s);
                r.setReservationNumber(u"A"_s);
            }),
            LhsLess);
        // The left pickup time is later, so LhsLess can only come from the drop-off place being
        // compared before it.
        row("RentalCarReservation: drop-off location first", make<RentalCarReservation>([](auto &r) {
            Place p;
            p.setName(u"A"_s);
            r.setDropoffLocation(p);
            r.setPickupTime(utc(2));
        }),
            make<RentalCarReservation>([](auto &r) {
                Place p;
                p.setName(u"B"_s);
                r.setDropoffLocation(p);
                r.setPickupTime(utc(1));
            }),
            LhsLess);
        // As with the Event location, an unset value and a default Person differ but have no
        // order.
        row("Reservation: null underName against a person",
            make<Reservation>([](auto &r) { r.setUnderName(Person()); }), Reservation(), Unordered);
    }

    // Checks the three stored results against one expected relation, so at most one of them may be
    // true. For LhsLess they have to be false, true, false; for Unordered all three are false.
    // This also catches an operator that claims less in both directions.
    void order()
    {
        QFETCH(bool, equal);
        QFETCH(bool, less);
        QFETCH(bool, greater);
        QFETCH(Expected, expected);
        QCOMPARE(equal, expected == Equal);
        QCOMPARE(less, expected == LhsLess);
        QCOMPARE(greater, expected == RhsLess);
    }
};

QTEST_GUILESS_MAIN(ComparisonTest)
#include "tst_comparison.moc"
