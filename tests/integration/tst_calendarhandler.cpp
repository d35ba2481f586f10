/*
 * Turns hand-made reservations into Almanex events with CalendarHandler and checks what
 * fillEvent() writes, what reservationsForEvent() reads back from the stored JSON, and which
 * events findEvents() returns. The helpers at the top build the model values with fixed dates in
 * 2027, which the expected columns repeat. Most tests go through filled(), which fills a new
 * event; those for updates fill the same event again. RecordingCalendar exposes the days that a
 * search asks for, which the results alone would not show.
 */
#include "integration/calendarhandler.h"
#include "jsonld/jsonlddocument.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boatterminal.h"
#include "model/boattrip.h"
#include "model/busreservation.h"
#include "model/busstation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/geocoordinates.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/seat.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"

#include <almanex/memorycalendar.h>

#include <QJsonDocument>
#include <QLocale>
#include <QTest>

#include <cmath>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Default zone of at(). The March dates used here lie before summer time begins on the 28th, so
// Berlin is at UTC+1 in them.
const QTimeZone Berlin("Europe/Berlin");

QDateTime at(int month, int day, int hour, int minute, const QTimeZone &zone = Berlin, int second = 0)
{
    return QDateTime(QDate(2027, month, day), QTime(hour, minute, second), zone);
}

// Formats with the default locale, so the expected descriptions follow the locale the test runs
// under instead of assuming a form such as 07:30.
QString shortTime(int hour, int minute)
{
    return QLocale().toString(QTime(hour, minute), QLocale::ShortFormat);
}

PostalAddress address(
    const QString &street, const QString &postalCode, const QString &locality, const QString &country = {})
{
    PostalAddress a;
    a.setStreetAddress(street);
    a.setPostalCode(postalCode);
    a.setAddressLocality(locality);
    a.setAddressCountry(country);
    return a;
}

Person person(const QString &name)
{
    Person p;
    p.setName(name);
    return p;
}

// Works for any model type with setName() and setAddress(), so stations, airports, hotels and
// restaurants share it. Without an address an empty one is set.
template<typename T>
T place(const QString &name, const PostalAddress &addr = {})
{
    T p;
    p.setName(name);
    p.setAddress(addr);
    return p;
}

// An empty argument leaves its line out of the description: the bus passes no section and gets
// "Seat: 3" without a coach.
Ticket ticket(const QString &number, const QString &section, const QString &seatNumber)
{
    Seat seat;
    seat.setSeatSection(section);
    seat.setSeatNumber(seatNumber);
    Ticket t;
    t.setTicketNumber(number);
    t.setTicketedSeat(seat);
    return t;
}

// The departure airport has a code and the arrival airport only a name, which gives "from TXL to
// Somewhere" in the summary. The position of the departure airport becomes that of the event.
// Boarding time and gate are parameters because they decide both the description and the alarm.
Flight flight(const QDateTime &boarding, const QString &gate)
{
    Airline airline;
    airline.setIataCode(u"AB"_s);
    auto from = place<Airport>(u"Berlin Tegel"_s);
    from.setIataCode(u"TXL"_s);
    from.setGeo(GeoCoordinates(52.5597, 13.2877));
    Flight f;
    f.setAirline(airline);
    f.setFlightNumber(u"1234"_s);
    f.setDepartureAirport(from);
    f.setArrivalAirport(place<Airport>(u"Somewhere"_s));
    f.setDepartureTime(at(3, 10, 8, 0));
    f.setArrivalTime(at(3, 10, 10, 0));
    f.setBoardingTime(boarding);
    f.setDepartureGate(gate);
    return f;
}

// The reference is the same for every traveller, so several of these with one flight stand for a
// single booking.
FlightReservation flightReservation(const Flight &f, const QString &name, const QString &group, const QString &seat)
{
    FlightReservation res;
    res.setReservationFor(f);
    res.setUnderName(person(name));
    res.setBoardingGroup(group);
    res.setAirplaneSeat(seat);
    res.setReservationNumber(u"REF1"_s);
    return res;
}

LodgingReservation lodgingReservation()
{
    auto hotel = place<LodgingBusiness>(u"Hotel Alpha"_s);
    hotel.setAddress(address(u"Main Street 1"_s, u"10115"_s, u"Berlin"_s, u"DE"_s));
    hotel.setTelephone(u"+49 30 1"_s);
    hotel.setEmail(u"info@alpha.test"_s);
    hotel.setUrl(QUrl(u"https://alpha.test/"_s));
    hotel.setGeo(GeoCoordinates(52.5, 13.4));
    LodgingReservation res;
    res.setReservationFor(hotel);
    res.setCheckinTime(at(3, 10, 15, 0));
    res.setCheckoutTime(at(3, 13, 11, 0));
    res.setUnderName(person(u"Alice"_s));
    res.setReservationNumber(u"H1"_s);
    return res;
}

TrainReservation trainReservation()
{
    TrainTrip trip;
    trip.setTrainNumber(u"ICE 123"_s);
    trip.setDepartureStation(place<TrainStation>(u"Berlin Hbf"_s));
    trip.setArrivalStation(place<TrainStation>(u"München Hbf"_s));
    trip.setDeparturePlatform(u"7"_s);
    trip.setArrivalPlatform(u"12"_s);
    trip.setDepartureTime(at(3, 10, 9, 0));
    trip.setArrivalTime(at(3, 10, 13, 0));
    TrainReservation res;
    res.setReservationFor(trip);
    res.setReservedTicket(ticket({}, u"5"_s, u"61"_s));
    res.setReservationNumber(u"T1"_s);
    return res;
}

BusReservation busReservation()
{
    BusTrip trip;
    trip.setBusNumber(u"X9"_s);
    trip.setDepartureBusStop(place<BusStation>(u"Alexanderplatz"_s));
    trip.setArrivalBusStop(place<BusStation>(u"Airport"_s));
    trip.setDepartureTime(at(3, 10, 6, 0));
    trip.setArrivalTime(at(3, 10, 6, 45));
    BusReservation res;
    res.setReservationFor(trip);
    res.setReservedTicket(ticket({}, {}, u"3"_s));
    res.setReservationNumber(u"B1"_s);
    return res;
}

// The booking reference is fixed to F1. Passing F1 as the ticket number too makes the ticket line
// drop out of the description, while TK9 keeps it.
BoatReservation boatReservation(const QString &ticketNumber)
{
    BoatTrip trip;
    trip.setDepartureBoatTerminal(place<BoatTerminal>(u"Kiel"_s));
    trip.setArrivalBoatTerminal(place<BoatTerminal>(u"Oslo"_s));
    trip.setDepartureTime(at(3, 10, 14, 0));
    trip.setArrivalTime(at(3, 11, 10, 0));
    BoatReservation res;
    res.setReservationFor(trip);
    res.setReservedTicket(ticket(ticketNumber, {}, {}));
    res.setReservationNumber(u"F1"_s);
    return res;
}

// A null end asks for the default duration, and a door time leads to an alarm. The address has no
// postal code, so the description shows the bare city below the street.
Tavimo::Event makeEvent(const QString &name, const QDateTime &start, const QDateTime &end, const QDateTime &door = {})
{
    Tavimo::Event ev;
    ev.setName(name);
    ev.setLocation(place<Place>(u"Hall"_s, address(u"Hall Street 2"_s, {}, u"Berlin"_s)));
    ev.setStartDate(start);
    ev.setEndDate(end);
    ev.setDoorTime(door);
    return ev;
}

EventReservation eventReservation(const Tavimo::Event &ev, const QString &number)
{
    EventReservation res;
    res.setReservationFor(ev);
    res.setUnderName(person(u"Alice"_s));
    res.setReservationNumber(number);
    return res;
}

FoodEstablishmentReservation restaurantReservation()
{
    auto restaurant = place<FoodEstablishment>(u"Trattoria"_s);
    restaurant.setAddress(address(u"Side Street 4"_s, u"10117"_s, u"Berlin"_s));
    FoodEstablishmentReservation res;
    res.setReservationFor(restaurant);
    res.setStartTime(at(3, 10, 19, 0));
    res.setPartySize(4);
    res.setReservationNumber(u"R1"_s);
    res.setUnderName(person(u"Alice"_s));
    return res;
}

// The two places are parameters because the layout of the description depends on which of them has
// a name or an address.
RentalCarReservation rentalCarReservation(const Place &pickup, const Place &dropoff)
{
    RentalCar car;
    car.setName(u"VW Golf"_s);
    RentalCarReservation res;
    res.setReservationFor(car);
    res.setPickupLocation(pickup);
    res.setDropoffLocation(dropoff);
    res.setPickupTime(at(3, 10, 9, 0));
    res.setDropoffTime(at(3, 12, 18, 0));
    res.setReservationNumber(u"C1"_s);
    res.setUnderName(person(u"Alice"_s));
    return res;
}

TaxiReservation taxiReservation()
{
    TaxiReservation res;
    res.setPickupLocation(place<Place>(u"Home"_s, address(u"Home Street 3"_s, {}, u"Berlin"_s)));
    res.setPickupTime(at(3, 10, 5, 30));
    return res;
}

// Each call makes a new event without a UID chosen by the test, so the result shows what
// fillEvent() makes of it. The pointer is handed out so that a test can fill the same event again.
Almanex::Event::Ptr filled(const QList<QVariant> &reservations)
{
    auto ev = Almanex::Event::Ptr::create();
    CalendarHandler::fillEvent(reservations, ev);
    return ev;
}

/** Remembers the last date query, to tell which days a search asks for. */
class RecordingCalendar : public Almanex::MemoryCalendar
{
public:
    using MemoryCalendar::events;
    using MemoryCalendar::MemoryCalendar;

    QList<Almanex::Event::Ptr> events(const QDate &date, const QTimeZone &zone, Almanex::EventSortField field,
        Almanex::SortDirection direction) const override
    {
        // Recorded before the base class is called: should it answer through the range overload
        // below, that one finds first already valid and leaves the record alone.
        first = last = date;
        return MemoryCalendar::events(date, zone, field, direction);
    }
    QList<Almanex::Event::Ptr> events(
        const QDate &start, const QDate &end, const QTimeZone &zone, bool inclusive) const override
    {
        // Keeps the first query only; later ranges pass through unrecorded.
        if (!first.isValid()) {
            first = start;
            last = end;
        }
        return MemoryCalendar::events(start, end, zone, inclusive);
    }

    // Mutable because the overridden queries are const. Both dates are invalid until a query
    // arrives, and the range overload relies on that.
    mutable QDate first;
    mutable QDate last;
};
} // namespace

// The slots share no event or calendar. Each builds its own, so they can run alone and in any
// order.
class CalendarHandlerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFill_data()
    {
        QTest::addColumn<QList<QVariant>>("reservations");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("description");

        // Stands for an event without a position, which testFill() turns into a check of hasGeo().
        // Zero would not do, as it is a valid latitude.
        const auto nan = std::nan("");
        const auto f = flight(at(3, 10, 7, 30), u"A12"_s);
        // Boarding time and gate belong to the flight and come once, at the top. Group, seat and
        // reference are repeated below each traveller, and Bob, who has no group, gets no line for
        // it.
        QTest::newRow("flight, two travellers")
            << QList<QVariant> { flightReservation(f, u"Alice"_s, u"B"_s, u"12A"_s),
                   flightReservation(f, u"Bob"_s, {}, u"12B"_s) }
            << u"Flight AB 1234 from TXL to Somewhere"_s << u"Berlin Tegel"_s << at(3, 10, 8, 0) << at(3, 10, 10, 0)
            << false << false << 52.5597
            << (u"Boarding time: "_s + shortTime(7, 30)
                   + u"\nDeparture gate: A12\nAlice\nBoarding group: B\nSeat: 12A\nBooking reference: REF1\n"
                     u"Bob\nSeat: 12B\nBooking reference: REF1"_s);
        QTest::newRow("flight, boarding without gate")
            << QList<QVariant> { flightReservation(flight(at(3, 10, 7, 15), {}), u"Alice"_s, {}, {}) }
            << u"Flight AB 1234 from TXL to Somewhere"_s << u"Berlin Tegel"_s << at(3, 10, 8, 0) << at(3, 10, 10, 0)
            << false << false << 52.5597
            << (u"Boarding time: "_s + shortTime(7, 15) + u"\nAlice\nBooking reference: REF1"_s);
        // The times of day appear only in the description. The event itself covers whole days from
        // 10 to 13 March and is transparent, so it does not block the guest's time. startOfDay()
        // without a zone means midnight in the zone of the machine, not in Berlin.
        QTest::newRow("lodging") << QList<QVariant> { lodgingReservation() } << u"Hotel reservation: Hotel Alpha"_s
                                 << u"Main Street 1, 10115 Berlin, DE"_s << QDate(2027, 3, 10).startOfDay()
                                 << QDate(2027, 3, 13).startOfDay() << true << true << 52.5
                                 << (u"Check-in: "_s + shortTime(15, 0) + u"\nCheck-out: "_s + shortTime(11, 0)
                                        + u"\nPhone: +49 30 1\nEmail: info@alpha.test\nWebsite: https://alpha.test/\n"
                                          u"Alice\nBooking reference: H1"_s);
        // The station has no coordinates, hence no position. Lines follow the journey: departure
        // platform, coach and seat, then arrival platform.
        QTest::newRow("train")
            << QList<QVariant> { trainReservation() } << u"Train ICE 123 from Berlin Hbf to München Hbf"_s
            << u"Berlin Hbf"_s << at(3, 10, 9, 0) << at(3, 10, 13, 0) << false << false << nan
            << u"Departure platform: 7\nCoach: 5\nSeat: 61\nArrival platform: 12\nBooking reference: T1"_s;
        QTest::newRow("bus") << QList<QVariant> { busReservation() } << u"Bus X9 from Alexanderplatz to Airport"_s
                             << u"Alexanderplatz"_s << at(3, 10, 6, 0) << at(3, 10, 6, 45) << false << false << nan
                             << u"Seat: 3\nBooking reference: B1"_s;
        QTest::newRow("boat, ticket number equal to the reference")
            << QList<QVariant> { boatReservation(u"F1"_s) } << u"Ferry from Kiel to Oslo"_s << u"Kiel"_s
            << at(3, 10, 14, 0) << at(3, 11, 10, 0) << false << false << nan << u"Booking reference: F1"_s;
        QTest::newRow("boat, own ticket number")
            << QList<QVariant> { boatReservation(u"TK9"_s) } << u"Ferry from Kiel to Oslo"_s << u"Kiel"_s
            << at(3, 10, 14, 0) << at(3, 11, 10, 0) << false << false << nan
            << u"Booking reference: F1\nTicket number: TK9"_s;
        // The door time is absent from the description and shows up as an alarm instead, which
        // testAlarms() covers.
        QTest::newRow("event reservation")
            << QList<QVariant> { eventReservation(
                   makeEvent(u"Concert"_s, at(3, 10, 20, 0), at(3, 10, 23, 0), at(3, 10, 19, 0)), u"E1"_s) }
            << u"Concert"_s << u"Hall"_s << at(3, 10, 20, 0) << at(3, 10, 23, 0) << false << false << nan
            << u"Hall Street 2\nBerlin\n\nAlice\nBooking reference: E1"_s;
        // The value is an event without a reservation around it, so the description stops after
        // the address. The missing end becomes 10:00 plus one hour.
        QTest::newRow("event without end lasts an hour")
            << QList<QVariant> { makeEvent(u"Fair"_s, at(3, 10, 10, 0), {}) } << u"Fair"_s << u"Hall"_s
            << at(3, 10, 10, 0) << at(3, 10, 11, 0) << false << false << nan << u"Hall Street 2\nBerlin\n"_s;
        // An end at 23:59:59 on the day of the start makes the event all-day. Start and end are
        // then the same date, as the last day is counted in.
        QTest::newRow("event over a whole day")
            << QList<QVariant> { makeEvent(u"Fair"_s, at(3, 10, 0, 0), at(3, 10, 23, 59, Berlin, 59)) } << u"Fair"_s
            << u"Hall"_s << QDate(2027, 3, 10).startOfDay() << QDate(2027, 3, 10).startOfDay() << true << false << nan
            << u"Hall Street 2\nBerlin\n"_s;
        // Lasts 24 hours like a whole day, but an end at 00:00 on the next date keeps the event
        // timed. Together with the row above this marks the border between the two kinds.
        QTest::newRow("event ending at the next midnight")
            << QList<QVariant> { makeEvent(u"Fair"_s, at(3, 10, 0, 0), at(3, 11, 0, 0)) } << u"Fair"_s << u"Hall"_s
            << at(3, 10, 0, 0) << at(3, 11, 0, 0) << false << false << nan << u"Hall Street 2\nBerlin\n"_s;
        QTest::newRow("restaurant without end lasts two hours")
            << QList<QVariant> { restaurantReservation() } << u"Restaurant reservation: Trattoria"_s
            << u"Side Street 4, 10117 Berlin"_s << at(3, 10, 19, 0) << at(3, 10, 21, 0) << false << false << nan
            << u"Number of people: 4\nBooking reference: R1\nUnder name: Alice"_s;
        const auto withAddress
            = place<Place>(u"Airport Desk"_s, address(u"Airport Road 1"_s, u"12529"_s, u"Schönefeld"_s));
        // A drop-off known only by name keeps its heading, and its empty address leaves the blank
        // lines before the reference.
        QTest::newRow("rental car, name-only drop-off keeps its line")
            << QList<QVariant> { rentalCarReservation(withAddress, place<Place>(u"City Office"_s)) }
            << u"Rental car reservation: VW Golf"_s << u"Airport Desk"_s << at(3, 10, 9, 0) << at(3, 12, 18, 0) << false
            << true << nan
            << u"Pickup location: Airport Desk\nAirport Road 1\n12529 Schönefeld\n\nDropoff location: City Office\n\n\nBooking reference: C1\nUnder name: Alice"_s;
        QTest::newRow("rental car, drop-off without name or address")
            << QList<QVariant> { rentalCarReservation(withAddress, Place()) } << u"Rental car reservation: VW Golf"_s
            << u"Airport Desk"_s << at(3, 10, 9, 0) << at(3, 12, 18, 0) << false << true << nan
            << u"Pickup location: Airport Desk\nAirport Road 1\n12529 Schönefeld\n\nBooking reference: C1\nUnder name: Alice"_s;
        // The two ends are not treated alike: a pickup without an address gets no heading at all,
        // though its name still becomes the location of the event.
        QTest::newRow("rental car, pickup without address")
            << QList<QVariant> { rentalCarReservation(place<Place>(u"City Office"_s), withAddress) }
            << u"Rental car reservation: VW Golf"_s << u"City Office"_s << at(3, 10, 9, 0) << at(3, 12, 18, 0) << false
            << true << nan
            << u"Dropoff location: Airport Desk\nAirport Road 1\n12529 Schönefeld\n\nBooking reference: C1\nUnder name: Alice"_s;
        // The taxi text keeps its labels even with nothing behind them, so the trailing spaces
        // belong to the expected value. The end stays null, with no default duration.
        QTest::newRow("taxi without reference and traveller")
            << QList<QVariant> { taxiReservation() } << u"Taxi reservation: Home"_s << u"Home Street 3, Berlin"_s
            << at(3, 10, 5, 30) << QDateTime() << false << true << nan
            << u"Reservation reference: \nUnder name: \nPickup location: Home Street 3\nBerlin"_s;
    }
    void testFill()
    {
        QFETCH(QList<QVariant>, reservations);
        QFETCH(QString, summary);
        QFETCH(QString, location);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, allDay);
        QFETCH(bool, transparent);
        QFETCH(double, latitude);
        QFETCH(QString, description);

        const auto ev = filled(reservations);
        QCOMPARE(ev->summary(), summary);
        QCOMPARE(ev->location(), location);
        QCOMPARE(ev->dtStart(), start);
        QCOMPARE(ev->dtEnd(), end);
        QCOMPARE(ev->allDay(), allDay);
        QCOMPARE(ev->transparency() == Almanex::Event::Transparent, transparent);
        QCOMPARE(ev->hasGeo(), !std::isnan(latitude));
        if (ev->hasGeo()) {
            // The event gives its latitude as a float. 52.5597 has no exact binary form, so
            // comparing it as a double would fail.
            QCOMPARE(ev->geoLatitude(), float(latitude));
        }
        QCOMPARE(ev->description(), description);
        QVERIFY(ev->uid().startsWith("TAV-"_L1));

        // Read back from the stored text, the way a later session sees it. Compared as JSON-LD:
        // a train trip's derived departure day comes back stored, which its equality tells apart.
        const auto back = CalendarHandler::reservationsForEvent(ev);
        // A mismatch leaves the test here, which keeps the index in the loop valid for both lists.
        QCOMPARE(back.size(), reservations.size());
        for (qsizetype i = 0; i < back.size(); ++i) {
            QCOMPARE(back.at(i).metaType(), reservations.at(i).metaType());
        }
        QCOMPARE(JsonLdDocument::toJson(back), JsonLdDocument::toJson(reservations));
        // The property holds a compact JSON array even for a single reservation.
        // reservationsForEvent() depends on that shape, as its own test shows with a bare object.
        QCOMPARE(ev->customProperty("TAVIMO", "RESERVATION"),
            QString::fromUtf8(QJsonDocument(JsonLdDocument::toJson(reservations)).toJson(QJsonDocument::Compact)));
        // Whatever fillEvent() can fill must also be announced as possible, including the taxi,
        // which has no end.
        QVERIFY(CalendarHandler::canCreateEvent(reservations.constFirst()));
    }

    // Offsets are seconds from the start of the event, negative for earlier. Boarding at 07:30 for
    // a departure at 08:00 gives -1800, and doors at 19:00 for a concert at 20:00 give -3600.
    void testAlarms_data()
    {
        QTest::addColumn<QList<QVariant>>("reservations");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");

        QTest::newRow("boarding at a gate")
            << QList<QVariant> { flightReservation(flight(at(3, 10, 7, 30), u"A12"_s), u"Alice"_s, {}, {}) }
            << qint64(-1800) << u"Boarding for flight AB 1234 at gate A12"_s;
        QTest::newRow("boarding without gate")
            << QList<QVariant> { flightReservation(flight(at(3, 10, 7, 15), {}), u"Alice"_s, {}, {}) } << qint64(-2700)
            << u"Boarding for flight AB 1234"_s;
        QTest::newRow("entrance") << QList<QVariant> {
            eventReservation(makeEvent(u"Concert"_s, at(3, 10, 20, 0), at(3, 10, 23, 0), at(3, 10, 19, 0)), u"E1"_s)
        } << qint64(-3600) << u"Entrance for Concert"_s;
    }
    void testAlarms()
    {
        QFETCH(QList<QVariant>, reservations);
        QFETCH(qint64, offset);
        QFETCH(QString, text);

        const auto ev = filled(reservations);
        const auto uid = ev->uid();
        // The second fill stands for an update of a stored event. It has to keep the UID and
        // replace the alarm, so the count of one below would be two if alarms piled up.
        CalendarHandler::fillEvent(reservations, ev);
        QCOMPARE(ev->uid(), uid);
        QCOMPARE(ev->alarms().size(), 1);
        const auto alarm = ev->alarms().constFirst();
        QCOMPARE(alarm->startOffset().asSeconds(), offset);
        QCOMPARE(alarm->text(), text);
        QCOMPARE(alarm->type(), Almanex::Alarm::Display);
        QVERIFY(alarm->enabled());
        // Compared as plain pointers: the alarm has to refer back to this very event.
        QCOMPARE(alarm->parent(), static_cast<Almanex::Incidence *>(ev.data()));
    }

    // A cancellation arrives as an update of an event that is already there. The summary gets a
    // prefix, the time is released, and the alarm from the first fill goes away.
    void testCancelled()
    {
        auto res = flightReservation(flight(at(3, 10, 7, 30), u"A12"_s), u"Alice"_s, {}, {});
        const auto ev = filled({ res });
        // Shows that there is an alarm to remove; otherwise the last check would pass even if the
        // second fill removed nothing.
        QCOMPARE(ev->alarms().size(), 1);
        res.setReservationStatus(Reservation::ReservationCancelled);
        CalendarHandler::fillEvent({ res }, ev);
        QCOMPARE(ev->summary(), u"Canceled: Flight AB 1234 from TXL to Somewhere"_s);
        QCOMPARE(ev->transparency(), Almanex::Event::Transparent);
        QVERIFY(ev->alarms().isEmpty());
    }

    void testUid_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("expected");

        // The prefix marks events written by fillEvent(), and findEvents() passes over events
        // without it, so a UID from elsewhere has to gain it.
        QTest::newRow("foreign UID gets the prefix") << u"abc@example"_s << u"TAV-abc@example"_s;
        QTest::newRow("own UID stays") << u"TAV-abc"_s << u"TAV-abc"_s;
        // The lower-case form does not count as the prefix, so the full one is put in front and
        // the old text is kept behind it.
        QTest::newRow("prefix compared case-sensitively") << u"tav-abc"_s << u"TAV-tav-abc"_s;
    }
    void testUid()
    {
        QFETCH(QString, uid);
        QFETCH(QString, expected);
        auto ev = Almanex::Event::Ptr::create();
        ev->setUid(uid);
        CalendarHandler::fillEvent({ trainReservation() }, ev);
        QCOMPARE(ev->uid(), expected);
    }

    // Equal reservations must not lead to equal UIDs, so the UID cannot be derived from the
    // content alone.
    void testNewEventsGetDistinctUids()
    {
        const auto a = filled({ trainReservation() });
        const auto b = filled({ trainReservation() });
        QVERIFY(a->uid().startsWith("TAV-"_L1));
        // Four is the length of the prefix, so something has to follow it.
        QVERIFY(a->uid().size() > 4);
        QVERIFY(a->uid() != b->uid());
    }

    // Values that cannot become an event leave the target as it was: the UID does not even gain
    // the prefix, and no JSON is stored. A base Reservation belongs here because it does not say
    // what kind of thing is booked.
    void testUntouched_data()
    {
        QTest::addColumn<QList<QVariant>>("reservations");
        QTest::newRow("empty list") << QList<QVariant>();
        QTest::newRow("place") << QList<QVariant> { place<Place>(u"Somewhere"_s) };
        QTest::newRow("base reservation") << QList<QVariant> { Reservation() };
    }
    void testUntouched()
    {
        QFETCH(QList<QVariant>, reservations);
        auto ev = Almanex::Event::Ptr::create();
        ev->setSummary(u"mine"_s);
        ev->setUid(u"uid"_s);
        CalendarHandler::fillEvent(reservations, ev);
        QCOMPARE(ev->summary(), u"mine"_s);
        QCOMPARE(ev->uid(), u"uid"_s);
        QVERIFY(CalendarHandler::reservationsForEvent(ev).isEmpty());
        // A null event is tolerated even with a usable reservation. There is no result to compare,
        // so the check is that the call returns.
        CalendarHandler::fillEvent({ trainReservation() }, {});
    }

    void testReservationsForEvent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");

        // A null text means that the property is not set at all, which testReservationsForEvent()
        // tells apart with isNull().
        QTest::newRow("no property") << QString() << 0;
        // Only an array is accepted, even though this object would count as a reservation inside
        // one.
        QTest::newRow("object instead of array") << uR"({"@type":"TrainReservation"})"_s << 0;
        QTest::newRow("broken JSON") << u"[{\"@type\":"_s << 0;
        // Numbers, strings and nulls in the array are dropped and do not turn into invalid entries
        // of the result.
        QTest::newRow("not an element") << u"[1, \"x\", null]"_s << 0;
        // A reservation with nothing but a number is read back, so completeness is not checked at
        // this point.
        QTest::newRow("array")
            << uR"([{"@context":"http://schema.org","@type":"TrainReservation","reservationNumber":"X"}])"_s << 1;
    }
    void testReservationsForEvent()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        auto ev = Almanex::Event::Ptr::create();
        if (!text.isNull()) {
            ev->setCustomProperty("TAVIMO", "RESERVATION", text);
        }
        QCOMPARE(CalendarHandler::reservationsForEvent(ev).size(), count);
        QVERIFY(CalendarHandler::reservationsForEvent({}).isEmpty());
    }

    void testFind_data()
    {
        QTest::addColumn<QByteArray>("calendarZone");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QVariant>("query");
        QTest::addColumn<bool>("found");

        const QVariant flightRes = flightReservation(flight({}, {}), u"Alice"_s, {}, {});
        QTest::newRow("flight") << "Europe/Berlin"_ba << flightRes << QString() << flightRes << true;
        // The content equals the query, so it is the UID alone that keeps this event from being
        // found.
        QTest::newRow("foreign UID") << "Europe/Berlin"_ba << flightRes << u"abc"_s << flightRes << false;
        QTest::newRow("lower-case prefix") << "Europe/Berlin"_ba << flightRes << u"tav-abc"_s << flightRes << false;
        QTest::newRow("other booking") << "Europe/Berlin"_ba << flightRes << QString() << QVariant(trainReservation())
                                       << false;
        const QVariant lodging = lodgingReservation();
        QTest::newRow("lodging") << "Europe/Berlin"_ba << lodging << QString() << lodging << true;

        const QTimeZone tokyo("Asia/Tokyo");
        // Midnight on the 10th in Tokyo is 10:00 on the 9th in New York. A whole-day event is
        // stored under its own date, so a search by the converted date would miss it.
        const QVariant wholeDay = makeEvent(u"Fair"_s, at(3, 10, 0, 0, tokyo), at(3, 10, 23, 59, tokyo, 59));
        QTest::newRow("whole day on its own date")
            << "America/New_York"_ba << wholeDay << QString() << wholeDay << true;
        // 22:30 UTC on the 10th is 07:30 on the 11th in Tokyo. For a timed event the search has to
        // use the date in the zone of the calendar, the opposite of the whole-day row.
        const QVariant late
            = makeEvent(u"Late"_s, at(3, 10, 22, 30, QTimeZone::utc()), at(3, 10, 23, 30, QTimeZone::utc()));
        QTest::newRow("timed, other date in the calendar's zone")
            << "Asia/Tokyo"_ba << late << QString() << late << true;

        const auto concert = makeEvent(u"Concert"_s, at(3, 10, 20, 0), at(3, 10, 23, 0));
        // Has a number, a status and a modification time but no event, so there is no date to
        // search by. The search starts from the modification time instead: the concert on 10 March
        // is 64 days after 5 January, within the 180 allowed.
        EventReservation cancellation;
        cancellation.setReservationNumber(u"E1"_s);
        cancellation.setReservationStatus(Reservation::ReservationCancelled);
        cancellation.setModifiedTime(at(1, 5, 12, 0));
        QTest::newRow("cancelled, within 180 days")
            << "Europe/Berlin"_ba << QVariant(eventReservation(concert, u"E1"_s)) << QString() << QVariant(cancellation)
            << true;
        auto tooEarly = cancellation;
        // Gives 9 July 2026, so the 180 days run out on 5 January, well before the concert.
        tooEarly.setModifiedTime(at(1, 5, 12, 0).addDays(-180));
        QTest::newRow("cancelled, more than 180 days before")
            << "Europe/Berlin"_ba << QVariant(eventReservation(concert, u"E1"_s)) << QString() << QVariant(tooEarly)
            << false;
        // A matching number is not enough: without the cancelled status the missing start time
        // means that nothing is found.
        auto notCancelled = cancellation;
        notCancelled.setReservationStatus(Reservation::ReservationConfirmed);
        QTest::newRow("not cancelled, no times") << "Europe/Berlin"_ba << QVariant(eventReservation(concert, u"E1"_s))
                                                 << QString() << QVariant(notCancelled) << false;
        // Without a modification time the 180 days have no beginning, so the search finds nothing.
        auto noModification = cancellation;
        noModification.setModifiedTime({});
        QTest::newRow("cancelled without modification time")
            << "Europe/Berlin"_ba << QVariant(eventReservation(concert, u"E1"_s)) << QString()
            << QVariant(noModification) << false;
        QTest::newRow("a place") << "Europe/Berlin"_ba << flightRes << QString()
                                 << QVariant(place<Place>(u"Berlin Tegel"_s)) << false;
    }
    void testFind()
    {
        QFETCH(QByteArray, calendarZone);
        QFETCH(QVariant, stored);
        QFETCH(QString, uid);
        QFETCH(QVariant, query);
        QFETCH(bool, found);

        auto calendar = QSharedPointer<Almanex::MemoryCalendar>::create(QTimeZone(calendarZone));
        // Something else on the same day must not be found.
        calendar->addEvent(filled({ busReservation() }));
        auto ev = filled({ stored });
        if (!uid.isEmpty()) {
            // Set after filling, because fillEvent() would put the prefix in front of a foreign
            // UID.
            ev->setUid(uid);
        }
        calendar->addEvent(ev);

        const auto result = CalendarHandler::findEvents(calendar.staticCast<Almanex::Calendar>(), query);
        QCOMPARE(result.size(), found ? 1 : 0);
        if (found) {
            // Compares pointers, so the calendar's own event has to come back and not an equal
            // copy. A caller can then update it in place.
            QCOMPARE(result.constFirst(), ev);
        }
    }

    void testFindNullCalendar()
    {
        // The cast selects the overload for plain pointers, since a bare nullptr would also
        // convert to a shared pointer.
        QVERIFY(CalendarHandler::findEvents(static_cast<Almanex::Calendar *>(nullptr), QVariant(trainReservation()))
                    .isEmpty());
    }

    void testSearchedDays_data()
    {
        QTest::addColumn<QByteArray>("calendarZone");
        QTest::addColumn<QVariant>("query");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");

        const QTimeZone tokyo("Asia/Tokyo");
        QTest::newRow("whole day, own date")
            << "America/New_York"_ba
            << QVariant(makeEvent(u"Fair"_s, at(3, 10, 0, 0, tokyo), at(3, 10, 23, 59, tokyo, 59)))
            << QDate(2027, 3, 10) << QDate(2027, 3, 10);
        // Timed, because it ends at the next midnight, so its start is converted: 00:00 in Tokyo
        // is 10:00 on the day before in New York.
        QTest::newRow("next midnight is not whole day")
            << "America/New_York"_ba << QVariant(makeEvent(u"Fair"_s, at(3, 10, 0, 0, tokyo), at(3, 11, 0, 0, tokyo)))
            << QDate(2027, 3, 9) << QDate(2027, 3, 9);
        QTest::newRow("timed, date in the calendar's zone")
            << "Asia/Tokyo"_ba
            << QVariant(makeEvent(u"Late"_s, at(3, 10, 22, 30, QTimeZone::utc()), at(3, 10, 23, 0, QTimeZone::utc())))
            << QDate(2027, 3, 11) << QDate(2027, 3, 11);
        EventReservation cancellation;
        cancellation.setReservationNumber(u"E1"_s);
        cancellation.setReservationStatus(Reservation::ReservationCancelled);
        // 23:30 UTC is already 00:30 on 6 January in Berlin. The search therefore runs from the
        // 6th, and 180 days later is 5 July.
        cancellation.setModifiedTime(at(1, 5, 23, 30, QTimeZone::utc()));
        QTest::newRow("cancelled") << "Europe/Berlin"_ba << QVariant(cancellation) << QDate(2027, 1, 6)
                                   << QDate(2027, 1, 6).addDays(180);
    }
    void testSearchedDays()
    {
        QFETCH(QByteArray, calendarZone);
        QFETCH(QVariant, query);
        QFETCH(QDate, first);
        QFETCH(QDate, last);

        RecordingCalendar calendar { QTimeZone(calendarZone) };
        // The calendar is empty and the result is ignored; the dates recorded during the call are
        // what counts.
        CalendarHandler::findEvents(&calendar, query);
        QCOMPARE(calendar.first, first);
        QCOMPARE(calendar.last, last);
    }

    void testCanCreateEvent_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        // A departure time is enough here, as traveller, seat, boarding time and gate are all
        // empty. The next row has no times and is refused.
        QTest::newRow("flight with departure") << QVariant(flightReservation(flight({}, {}), {}, {}, {})) << true;
        QTest::newRow("no times") << QVariant(FlightReservation()) << false;
        QTest::newRow("place") << QVariant(place<Place>(u"x"_s)) << false;
    }
    void testCanCreateEvent()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(CalendarHandler::canCreateEvent(value), expected);
    }
};

QTEST_GUILESS_MAIN(CalendarHandlerTest)

#include "tst_calendarhandler.moc"
