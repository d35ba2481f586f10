/*
 * Writes travel reservations and events into calendar events, and finds the calendar events that
 * belong to a given reservation. fillEvent picks a writer by the type of the first list element,
 * lets it set the summary, place, times and description, then handles cancellation, prefixes the
 * UID and stores the whole list as JSON in a custom property. findEvents goes the other way: it
 * narrows the calendar down by date, keeps events with the UID prefix and compares their stored
 * JSON with the reservation. The prefix and the property thus tie both directions together, and an
 * event lacking either is not found.
 */
#include "integration/calendarhandler.h"
#include "jsonld/jsonlddocument.h"
#include "model/boatreservation.h"
#include "model/boattrip.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/datatypes.h"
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
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/seat.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "postprocess/locationutil.h"
#include "postprocess/mergeutil.h"
#include "postprocess/sortutil.h"

#include <almanex/alarm.h>
#include <almanex/duration.h>
#include <lingwa/lingwa.h>

#include <QJsonDocument>
#include <QLocale>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;

namespace {
// These two names and the UID prefix are written into users' calendars. With other values, events
// stored earlier would no longer be recognised.
constexpr char PropertyApplication[] = "TAVIMO";
constexpr char PropertyKey[] = "RESERVATION";
constexpr auto UidPrefix = "TAV-"_L1;
constexpr char Domain[] = "tavimo6";

// How far after the modification of a cancelled reservation without times its event is looked for.
constexpr int CancelledSearchDays = 180;

/** @p v read as a T; a default T when it holds something else. */
template<typename T>
T as(const QVariant &v)
{
    // The type is tested before the value is taken, so the writers below can chain getters without
    // checks of their own: a missing ticket or place just yields empty fields, which addLine then
    // drops.
    return JsonLd::holdsSubtypeOf<T>(v) ? JsonLd::valueAs<T>(v) : T();
}

// The comma fold runs from left to right, so the order of the arguments decides which placeholder
// each one fills.
template<typename... Args>
QString translated(LingwaString text, const Args &...args)
{
    ((text = text.subs(args)), ...);
    return text.toString();
}

template<typename... Args>
QString i18n(const char *text, const Args &...args)
{
    return translated(lingwad(Domain, text), args...);
}

template<typename... Args>
QString i18nc(const char *context, const char *text, const Args &...args)
{
    return translated(lingwadc(Domain, context, text), args...);
}

// Leaves the line out when there is no value, so that no bare label such as "Seat: " ends up in a
// description. The text is passed untranslated and looked up here.
void addLine(QStringList &lines, const char *text, const QString &value)
{
    if (!value.isEmpty()) {
        lines.push_back(i18n(text, value));
    }
}

void addPlainLine(QStringList &lines, const QString &value)
{
    if (!value.isEmpty()) {
        lines.push_back(value);
    }
}

// Shows the clock time in the zone @p dt carries, without conversion: a boarding time of
// 18:30+09:00 reads as 18:30 wherever the user is. Callers check that the time is valid first.
QString timeOfDay(const QDateTime &dt)
{
    return QLocale().toString(dt.time(), QLocale::ShortFormat);
}

QString oneLine(const PostalAddress &address)
{
    return LocationUtil::toAddress(address).formatted(Addrela::AddressFormatStyle::SingleLine, {}, {});
}

QString severalLines(const PostalAddress &address)
{
    return LocationUtil::toAddress(address).formatted(Addrela::AddressFormatStyle::MultiLine, {}, {});
}

// Empty when the reservation is under something other than a person; addPlainLine and addLine then
// skip it.
QString travellerName(const Reservation &res)
{
    return as<Person>(res.underName()).name();
}

// Keeps the calendar date of @p dt in its own zone but returns the start of that date in the
// system's zone. A check-in at 15:00+09:00 on 3 May stays on 3 May, where a conversion could move
// it to a neighbouring day. An invalid time stays invalid.
QDateTime atMidnight(const QDateTime &dt)
{
    return dt.date().startOfDay();
}

// Without valid coordinates nothing is written, and the event keeps the position it had.
void setPosition(Almanex::Event &event, const GeoCoordinates &geo)
{
    if (geo.isValid()) {
        event.setGeoLatitude(geo.latitude());
        event.setGeoLongitude(geo.longitude());
    }
}

/** Start at the beginning and end within a second of the end of their days, each in its own zone. */
bool isAllDaySpan(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid()) {
        return false;
    }
    // The start of the day is asked from Qt rather than compared with 00:00, because in some zones
    // a clock change skips midnight.
    if (start != start.date().startOfDay(start.timeZone())) {
        return false;
    }
    // The end of a day is 23:59:59.999, so an end written as 23:59:59 is accepted. An end at 00:00
    // of the following day is almost 24 hours from the end of its own day and is not.
    return std::llabs(end.secsTo(end.date().endOfDay(end.timeZone()))) <= 1;
}

/** Adds a display alarm at @p time unless one fires at the same offset already,
 *  so that filling an event again does not repeat it. */
void addAlarmOnce(Almanex::Event &event, const QDateTime &time, const QString &text)
{
    // The offset counts from the event's start, so a writer has to set the start before it adds an
    // alarm. Boarding at 10:20 for a departure at 11:00 lies 40 minutes before the start.
    const Almanex::Duration offset(event.dtStart(), time);
    for (const auto &alarm : event.alarms()) {
        // Only the offset is compared, not the text: an alarm already at this offset keeps its
        // wording.
        if (alarm->hasStartOffset() && alarm->startOffset() == offset) {
            return;
        }
    }
    auto alarm = Almanex::Alarm::Ptr::create(&event);
    alarm->setStartOffset(offset);
    alarm->setDisplayAlarm(text);
    alarm->setEnabled(true);
    event.addAlarm(alarm);
}

// Prefers the short airport code for the summary and falls back to the name.
QString airportText(const Airport &airport)
{
    return airport.iataCode().isEmpty() ? airport.name() : airport.iataCode();
}

// The flight itself is taken from the first reservation; the others are expected to be further
// travellers on it and only add their own lines. As in the other writers, the list must not be
// empty, which fillEvent ensures.
void fillFlight(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto flight = as<Flight>(as<FlightReservation>(reservations.constFirst()).reservationFor());
    const QString flightCode = flight.airline().iataCode() + u' ' + flight.flightNumber();
    event.setSummary(i18n("Flight %1 from %2 to %3", flightCode, airportText(flight.departureAirport()),
        airportText(flight.arrivalAirport())));
    event.setLocation(flight.departureAirport().name());
    setPosition(event, flight.departureAirport().geo());
    event.setDtStart(flight.departureTime());
    event.setDtEnd(flight.arrivalTime());
    event.setAllDay(false);

    const auto boarding = flight.boardingTime();
    const auto gate = flight.departureGate();
    // This has to come after setDtStart, since the alarm is stored relative to the start.
    if (boarding.isValid()) {
        addAlarmOnce(event, boarding,
            gate.isEmpty() ? i18n("Boarding for flight %1", flightCode)
                           : i18n("Boarding for flight %1 at gate %2", flightCode, gate));
    }

    QStringList lines;
    if (boarding.isValid()) {
        lines.push_back(i18n("Boarding time: %1", timeOfDay(boarding)));
    }
    if (!gate.isEmpty()) {
        lines.push_back(i18nc("flight departure gate", "Departure gate: %1", gate));
    }
    // Each traveller gets a block of lines beginning with the name, so group, seat and reference
    // can be matched to a person.
    for (const auto &r : reservations) {
        const auto res = as<FlightReservation>(r);
        addPlainLine(lines, travellerName(res));
        addLine(lines, "Boarding group: %1", res.boardingGroup());
        addLine(lines, "Seat: %1", res.airplaneSeat());
        addLine(lines, "Booking reference: %1", res.reservationNumber());
    }
    // The description is replaced as a whole, so filling the same event again does not pile up
    // lines.
    event.setDescription(lines.join(u'\n'));
}

// The stay is written as whole days from the check-in date to the check-out date, both from the
// first reservation. Each reservation in the list adds its guest and booking reference.
void fillLodging(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto first = as<LodgingReservation>(reservations.constFirst());
    const auto hotel = as<LodgingBusiness>(first.reservationFor());
    event.setSummary(i18n("Hotel reservation: %1", hotel.name()));
    event.setLocation(oneLine(hotel.address()));
    // Hotels are organisations rather than places, but their own position is the one wanted.
    setPosition(event, hotel.geo());
    // A stay from 3 May 15:00 to 5 May 11:00 becomes 3 May to 5 May. The times of day are lost
    // here, which is why they are put into the description below.
    event.setDtStart(atMidnight(first.checkinTime()));
    event.setDtEnd(atMidnight(first.checkoutTime()));
    event.setAllDay(true);
    // A transparent event does not count as busy time, so a stay of several days does not block
    // other appointments.
    event.setTransparency(Almanex::Event::Transparent);

    QStringList lines;
    if (first.checkinTime().isValid()) {
        lines.push_back(i18n("Check-in: %1", timeOfDay(first.checkinTime())));
    }
    if (first.checkoutTime().isValid()) {
        lines.push_back(i18n("Check-out: %1", timeOfDay(first.checkoutTime())));
    }
    addLine(lines, "Phone: %1", hotel.telephone());
    addLine(lines, "Email: %1", hotel.email());
    addLine(lines, "Website: %1", hotel.url().toString());
    for (const auto &r : reservations) {
        const auto res = as<LodgingReservation>(r);
        addPlainLine(lines, travellerName(res));
        addLine(lines, "Booking reference: %1", res.reservationNumber());
    }
    event.setDescription(lines.join(u'\n'));
}

// Only the first reservation is shown. Further ones in the list leave no trace in the text, but
// fillEvent still stores them in the event's property.
void fillTrain(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<TrainReservation>(reservations.constFirst());
    const auto trip = as<TrainTrip>(res.reservationFor());
    event.setSummary(i18n(
        "Train %1 from %2 to %3", trip.trainNumber(), trip.departureStation().name(), trip.arrivalStation().name()));
    event.setLocation(trip.departureStation().name());
    setPosition(event, trip.departureStation().geo());
    event.setDtStart(trip.departureTime());
    event.setDtEnd(trip.arrivalTime());
    event.setAllDay(false);

    // Without a ticket this is an empty seat, and the coach and seat lines disappear.
    const auto seat = as<Ticket>(res.reservedTicket()).ticketedSeat();
    QStringList lines;
    addLine(lines, "Departure platform: %1", trip.departurePlatform());
    addLine(lines, "Coach: %1", seat.seatSection());
    addLine(lines, "Seat: %1", seat.seatNumber());
    addLine(lines, "Arrival platform: %1", trip.arrivalPlatform());
    addLine(lines, "Booking reference: %1", res.reservationNumber());
    event.setDescription(lines.join(u'\n'));
}

// Works like fillTrain: trip, seat and booking reference come from the first reservation alone.
void fillBus(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<BusReservation>(reservations.constFirst());
    const auto trip = as<BusTrip>(res.reservationFor());
    event.setSummary(
        i18n("Bus %1 from %2 to %3", trip.busNumber(), trip.departureBusStop().name(), trip.arrivalBusStop().name()));
    event.setLocation(trip.departureBusStop().name());
    setPosition(event, trip.departureBusStop().geo());
    event.setDtStart(trip.departureTime());
    event.setDtEnd(trip.arrivalTime());
    event.setAllDay(false);

    QStringList lines;
    addLine(lines, "Seat: %1", as<Ticket>(res.reservedTicket()).ticketedSeat().seatNumber());
    addLine(lines, "Booking reference: %1", res.reservationNumber());
    event.setDescription(lines.join(u'\n'));
}

// Takes the crossing from the first reservation only, with the departure terminal as the event's
// place.
void fillBoat(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<BoatReservation>(reservations.constFirst());
    const auto trip = as<BoatTrip>(res.reservationFor());
    event.setSummary(
        i18n("Ferry from %1 to %2", trip.departureBoatTerminal().name(), trip.arrivalBoatTerminal().name()));
    event.setLocation(trip.departureBoatTerminal().name());
    setPosition(event, trip.departureBoatTerminal().geo());
    event.setDtStart(trip.departureTime());
    event.setDtEnd(trip.arrivalTime());
    event.setAllDay(false);

    QStringList lines;
    addLine(lines, "Booking reference: %1", res.reservationNumber());
    const auto ticketNumber = as<Ticket>(res.reservedTicket()).ticketNumber();
    // When the ticket carries the same number as the booking, the reference line above already
    // shows it, and a second line would only repeat it.
    if (ticketNumber != res.reservationNumber()) {
        addLine(lines, "Ticket number: %1", ticketNumber);
    }
    event.setDescription(lines.join(u'\n'));
}

/** Writes @p ev into @p event and returns the description it makes. */
QString fillFromEvent(const Tavimo::Event &ev, Almanex::Event &event)
{
    const auto place = as<Place>(ev.location());
    event.setSummary(ev.name());
    event.setLocation(place.name());
    setPosition(event, place.geo());
    event.setDtStart(ev.startDate());
    // With a known end the event may turn out to span whole days. Without one it can't, and gets a
    // fixed length instead.
    if (ev.endDate().isValid()) {
        event.setDtEnd(ev.endDate());
        event.setAllDay(isAllDaySpan(ev.startDate(), ev.endDate()));
        if (event.allDay()) {
            // All-day events are written by date. From 1 June 00:00 to 2 June 23:59:59 the event
            // gets the starts of 1 June and 2 June, so the last day is still the one named by the
            // end.
            event.setDtStart(atMidnight(event.dtStart()));
            event.setDtEnd(atMidnight(event.dtEnd()));
        }
    } else {
        // One hour is assumed: a start at 19:00 gives an end at 20:00.
        event.setDtEnd(ev.startDate().addSecs(3600));
        event.setAllDay(false);
    }
    // The start is set by now, as the alarm's offset needs it.
    if (ev.doorTime().isValid()) {
        addAlarmOnce(event, ev.doorTime(), i18n("Entrance for %1", ev.name()));
    }
    // The closing line break becomes an empty line between the address and the traveller lines
    // once fillEventReservation joins them.
    const QString description = severalLines(place.address()) + u'\n';
    event.setDescription(description);
    return description;
}

void fillEventReservation(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto first = as<EventReservation>(reservations.constFirst());
    // fillFromEvent writes its description into the event as well, but the one set at the end of
    // this function replaces it. The returned text is therefore carried over as the first entry.
    QStringList lines { fillFromEvent(as<Tavimo::Event>(first.reservationFor()), event) };
    for (const auto &r : reservations) {
        const auto res = as<EventReservation>(r);
        addPlainLine(lines, travellerName(res));
        addLine(lines, "Booking reference: %1", res.reservationNumber());
    }
    event.setDescription(lines.join(u'\n'));
}

void fillRestaurant(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<FoodEstablishmentReservation>(reservations.constFirst());
    const auto restaurant = as<FoodEstablishment>(res.reservationFor());
    event.setSummary(i18n("Restaurant reservation: %1", restaurant.name()));
    event.setLocation(oneLine(restaurant.address()));
    setPosition(event, restaurant.geo());
    event.setDtStart(res.startTime());
    // Without an end time two hours are assumed, so a table at 19:00 is kept until 21:00.
    event.setDtEnd(res.endTime().isValid() ? res.endTime() : res.startTime().addSecs(7200));
    event.setAllDay(false);

    QStringList lines;
    // A size below 1 means that no usable number is known, and the line is left out.
    if (res.partySize() >= 1) {
        lines.push_back(i18n("Number of people: %1", res.partySize()));
    }
    addLine(lines, "Booking reference: %1", res.reservationNumber());
    addLine(lines, "Under name: %1", travellerName(res));
    event.setDescription(lines.join(u'\n'));
}

// Unlike addLine this adds its line even when the values are empty, so callers decide beforehand
// whether the place is worth a line.
void addLocationLine(QStringList &lines, const char *text, const Place &place)
{
    lines.push_back(i18n(text, place.name(), severalLines(place.address())));
}

// The event runs from pickup to drop-off and is located at the pickup place. It is transparent,
// since having a car for days does not keep anyone busy.
void fillRentalCar(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<RentalCarReservation>(reservations.constFirst());
    const auto pickup = res.pickupLocation();
    event.setSummary(i18n("Rental car reservation: %1", as<RentalCar>(res.reservationFor()).name()));
    event.setLocation(pickup.name());
    setPosition(event, pickup.geo());
    event.setDtStart(res.pickupTime());
    event.setDtEnd(res.dropoffTime());
    event.setAllDay(false);
    event.setTransparency(Almanex::Event::Transparent);

    QStringList lines;
    // The pickup place is the event's location already, so its line is only worth
    // it with an address; a drop-off elsewhere is worth naming even without one.
    if (!pickup.address().isEmpty()) {
        addLocationLine(lines, "Pickup location: %1\n%2\n", pickup);
    }
    if (const auto dropoff = res.dropoffLocation(); !dropoff.name().isEmpty()) {
        addLocationLine(lines, "Dropoff location: %1\n%2\n", dropoff);
    }
    addLine(lines, "Booking reference: %1", res.reservationNumber());
    addLine(lines, "Under name: %1", travellerName(res));
    event.setDescription(lines.join(u'\n'));
}

// Only the pickup time is written; no end is set here. The description is one text with three
// placeholders, so its labels stay even where a value is empty, unlike the lines built with
// addLine.
void fillTaxi(const QList<QVariant> &reservations, Almanex::Event &event)
{
    const auto res = as<TaxiReservation>(reservations.constFirst());
    const auto pickup = res.pickupLocation();
    event.setSummary(pickup.name().isEmpty() ? i18n("Taxi reservation") : i18n("Taxi reservation: %1", pickup.name()));
    event.setLocation(oneLine(pickup.address()));
    setPosition(event, pickup.geo());
    event.setDtStart(res.pickupTime());
    event.setAllDay(false);
    event.setTransparency(Almanex::Event::Transparent);
    event.setDescription(i18n("Reservation reference: %1\nUnder name: %2\nPickup location: %3", res.reservationNumber(),
        travellerName(res), severalLines(pickup.address())));
}

using Filler = void (*)(const QList<QVariant> &, Almanex::Event &);

/** The writer for the exact type of @p value; null for types that make no event. */
Filler fillerFor(const QVariant &value)
{
    // The tests ask for the exact type, so their order does not matter, and a new reservation type
    // gets no event until it is given a branch here.
    if (JsonLd::holdsType<FlightReservation>(value)) {
        return fillFlight;
    }
    if (JsonLd::holdsType<LodgingReservation>(value)) {
        return fillLodging;
    }
    if (JsonLd::holdsType<TrainReservation>(value)) {
        return fillTrain;
    }
    if (JsonLd::holdsType<BusReservation>(value)) {
        return fillBus;
    }
    if (JsonLd::holdsType<BoatReservation>(value)) {
        return fillBoat;
    }
    if (JsonLd::holdsType<EventReservation>(value)) {
        return fillEventReservation;
    }
    if (JsonLd::holdsType<Tavimo::Event>(value)) {
        // fillFromEvent has other parameters and a return value, so it is wrapped to fit Filler.
        // The lambda captures nothing, which lets it convert to a plain function pointer.
        return [](const QList<QVariant> &reservations, Almanex::Event &event) {
            fillFromEvent(JsonLd::valueAs<Tavimo::Event>(reservations.constFirst()), event);
        };
    }
    if (JsonLd::holdsType<FoodEstablishmentReservation>(value)) {
        return fillRestaurant;
    }
    if (JsonLd::holdsType<RentalCarReservation>(value)) {
        return fillRentalCar;
    }
    if (JsonLd::holdsType<TaxiReservation>(value)) {
        return fillTaxi;
    }
    return nullptr;
}

// The same moment can fall on different dates: 23:30 UTC on 3 May is already 4 May in a zone two
// hours ahead. An invalid zone means the system's own.
QDate dateIn(const QDateTime &dt, const QTimeZone &zone)
{
    return (zone.isValid() ? dt.toTimeZone(zone) : dt.toLocalTime()).date();
}

// Narrows the calendar down by date only and may return unrelated events; findEvents compares
// contents afterwards. Whole-day spans and timed starts are looked up on their start date,
// cancelled reservations without a start in a range of days.
QList<Almanex::Event::Ptr> candidateEvents(const Almanex::Calendar &calendar, const QVariant &value)
{
    const auto start = SortUtil::startDateTime(value);
    const auto end = SortUtil::endDateTime(value);
    if (isAllDaySpan(start, end)) {
        // Whole days are written as dates, which do not move with the calendar's zone.
        return calendar.events(start.date(), QTimeZone(), Almanex::EventSortUnsorted, Almanex::SortDirectionAscending);
    }
    // The day must be the one the calendar shows the event on, hence the conversion to its zone.
    if (start.isValid()) {
        return calendar.events(dateIn(start, calendar.timeZone()), QTimeZone(), Almanex::EventSortUnsorted,
            Almanex::SortDirectionAscending);
    }
    if (!JsonLd::holdsSubtypeOf<Reservation>(value)) {
        return {};
    }
    const auto res = JsonLd::valueAs<Reservation>(value);
    // A cancellation may arrive without travel times, and its modification time is then the only
    // date to search from. Reservations with no start that are not cancelled get no candidates.
    if (!res.modifiedTime().isValid() || res.reservationStatus() != Reservation::ReservationCancelled) {
        return {};
    }
    const auto day = dateIn(res.modifiedTime(), calendar.timeZone());
    // A modification on 1 January of a common year searches up to 30 June.
    return calendar.events(day, day.addDays(CancelledSearchDays), QTimeZone(), false);
}
} // namespace

// An event without the property gives an empty array, and so does text that is not valid JSON or
// not an array.
QJsonArray CalendarHandler::reservationJsonForEvent(const Almanex::Event &event)
{
    const auto value = event.customProperty(PropertyApplication, PropertyKey);
    if (value.isEmpty()) {
        return {};
    }
    return QJsonDocument::fromJson(value.toUtf8()).array();
}

// A null event gives an empty list, just like an event that holds no reservation.
QList<QVariant> CalendarHandler::reservationsForEvent(const Almanex::Event::Ptr &event)
{
    if (!event) {
        return {};
    }
    return JsonLdDocument::fromJson(reservationJsonForEvent(*event));
}

QList<Almanex::Event::Ptr> CalendarHandler::findEvents(Almanex::Calendar *calendar, const QVariant &reservation)
{
    if (!calendar
        || !(JsonLd::holdsSubtypeOf<Reservation>(reservation) || JsonLd::holdsSubtypeOf<Tavimo::Event>(reservation))) {
        return {};
    }
    QList<Almanex::Event::Ptr> result;
    for (const auto &event : candidateEvents(*calendar, reservation)) {
        // The prefix test is cheap and drops foreign events before any JSON is parsed.
        if (!event || !event->uid().startsWith(UidPrefix)) {
            continue;
        }
        const auto stored = reservationsForEvent(event);
        // One matching entry is enough, so an event stored for three travellers is found through
        // the reservation of any one of them.
        const bool same = std::any_of(stored.begin(), stored.end(),
            [&reservation](const QVariant &r) { return MergeUtil::isSame(r, reservation); });
        if (same) {
            result.push_back(event);
        }
    }
    return result;
}

// A null shared pointer becomes a null plain pointer, for which the other overload returns an
// empty list.
QList<Almanex::Event::Ptr> CalendarHandler::findEvents(
    const QSharedPointer<Almanex::Calendar> &calendar, const QVariant &reservation)
{
    return findEvents(calendar.data(), reservation);
}

// Only the start time is looked at, because an event can't be placed in a calendar without one.
// Whether there is a writer for the type is decided in fillEvent.
bool CalendarHandler::canCreateEvent(const QVariant &value)
{
    return SortUtil::startDateTime(value).isValid();
}

void CalendarHandler::fillEvent(const QList<QVariant> &reservations, const Almanex::Event::Ptr &event)
{
    if (reservations.isEmpty() || !event) {
        return;
    }
    const auto &first = reservations.constFirst();
    const auto fill = fillerFor(first);
    // Returns before the UID and the property are touched, so an event for an unsupported type
    // stays as it was.
    if (!fill) {
        return;
    }
    fill(reservations, *event);

    // This has to follow the writer. It builds on the summary just set, so a second fill does not
    // put "Canceled:" in front twice, and it removes alarms the writer has just added.
    if (JsonLd::holdsSubtypeOf<Reservation>(first)
        && JsonLd::valueAs<Reservation>(first).reservationStatus() == Reservation::ReservationCancelled) {
        event->setTransparency(Almanex::Event::Transparent);
        event->setSummary(i18nc("canceled train/flight/loading reservation", "Canceled: %1", event->summary()));
        event->clearAlarms();
    }

    if (!event->uid().startsWith(UidPrefix)) {
        // A new event has no UID yet; the prefix alone would give every such event the same one.
        const auto uid = event->uid().isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : event->uid();
        // An existing UID is kept behind the prefix: "abc" becomes "TAV-abc". One that already has
        // the prefix is left alone, so filling again does not change the event's identity.
        event->setUid(UidPrefix + uid);
    }

    // The whole list is stored, including reservations the writer did not show, and replaces the
    // earlier value. findEvents compares against this copy rather than the visible fields, so a
    // user may edit the summary or description without breaking the match.
    const auto json = QJsonDocument(JsonLdDocument::toJson(reservations)).toJson(QJsonDocument::Compact);
    event->setCustomProperty(PropertyApplication, PropertyKey, QString::fromUtf8(json));
}
