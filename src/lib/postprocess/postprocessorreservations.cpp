/*
 * Cleans reservations together with what they book, and puts times into the zone of the place
 * where they happen. The function for a reservation class first normalizes the booked trip, event,
 * business or car, then the times that depend on a place, and hands over to the shared step for
 * person, actions, numbers, currency and ticket. Places come before times throughout, because the
 * zone is looked up from the cleaned place. The shared step edits through a Reservation reference,
 * and it cleans the reservation's own fields before it compares the ticket with them. No state is
 * kept between calls.
 */
#include "postprocess/postprocessorreservations.h"
#include "postprocess/postprocessorplaces.h"
#include "postprocess/stringutil.h"

#include "model/action.h"
#include "model/boatreservation.h"
#include "model/busreservation.h"
#include "model/eventreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/rentalcarreservation.h"
#include "model/taxireservation.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/viewaction.h"
#include "postprocess/textfields_p.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace Tavimo;
using namespace PostprocessorReservations;
namespace Places = PostprocessorPlaces;

using Tavimo::Internal::cleaned;
using Tavimo::Internal::simplified;
using Tavimo::Internal::trimmed;

// Arrival 1 s to just under a day before departure: the trip runs past midnight.
static bool arrivesBeforeDeparture(const QDateTime &departure, const QDateTime &arrival)
{
    if (!departure.isValid() || !arrival.isValid()) {
        return false;
    }
    const auto secs = departure.secsTo(arrival);
    // A whole day is 86400 s, so one added day puts any arrival in this range after the departure.
    // Equal times, and gaps of a full day or more, are not taken for a trip past midnight.
    return secs >= -86399 && secs <= -1;
}

QString PostprocessorReservations::stripHonorific(const QString &text)
{
    static constexpr const char *honorifics[] = { "DR", "MR", "MRS", "MS" };
    const auto s = simplified(text);
    const auto isSeparator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char(' '); };
    for (const char *h : honorifics) {
        const auto honorific = QLatin1StringView(h);
        const qsizetype n = honorific.size();
        // Leaves at least two characters of the name. "MR X" has 4 characters, which is not more
        // than 2 + 2, and stays whole; "MR Li" has 5 and becomes "Li".
        if (s.size() <= n + 2) {
            continue;
        }
        // The separator test keeps "Drake" from losing its first letters. It also lets "MRS SMITH"
        // pass the "MR" round, as an "S" follows there, and match in the "MRS" round. The first
        // match returns, so one call removes one honorific.
        if (s.startsWith(honorific, Qt::CaseInsensitive) && isSeparator(s.at(n))) {
            return s.mid(n + 1);
        }
        if (s.endsWith(honorific, Qt::CaseInsensitive) && isSeparator(s.at(s.size() - n - 1))) {
            return s.left(s.size() - n - 1);
        }
    }
    return s;
}

Person PostprocessorReservations::normalizePerson(Person person)
{
    person.setName(stripHonorific(person.name()));
    person.setFamilyName(stripHonorific(person.familyName()));
    person.setGivenName(stripHonorific(person.givenName()));
    const auto name = person.name();
    const auto family = person.familyName();
    const auto given = person.givenName();
    // A full name that merely repeats one of its parts counts as missing. Name "Smith" with family
    // name "Smith" and given name "John" becomes "John Smith". If either part is empty, the name
    // is left alone. The honorifics must be gone by now, or "MR SMITH" would not equal "SMITH".
    if ((name.isEmpty() || name == family || name == given) && !family.isEmpty() && !given.isEmpty()) {
        person.setName(given + QLatin1Char(' ') + family);
    }
    return person;
}

Seat PostprocessorReservations::normalizeSeat(Seat seat)
{
    seat.setSeatSection(simplified(seat.seatSection()));
    seat.setSeatRow(simplified(seat.seatRow()));
    seat.setSeatNumber(simplified(seat.seatNumber()));
    seat.setSeatingType(simplified(seat.seatingType()));
    return seat;
}

// The text is neither trimmed nor upper-cased first: "eur" and "EUR " both give a null string, as
// does a currency sign.
QString PostprocessorReservations::normalizeCurrency(const QString &currency)
{
    if (currency.size() != 3) {
        return {};
    }
    const bool valid = std::all_of(currency.begin(), currency.end(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c.unicode() > 127 && c.category() == QChar::Letter_Uppercase);
    });
    return valid ? currency : QString();
}

QVariantList PostprocessorReservations::normalizeActions(QVariantList actions)
{
    QUrl viewTarget;
    for (auto it = actions.begin(); it != actions.end();) {
        if (!JsonLd::holdsSubtypeOf<Action>(*it) || !JsonLd::valueAs<Action>(*it).target().isValid()) {
            it = actions.erase(it);
            continue;
        }
        // If there are several view actions, the target of the last one is remembered.
        if (JsonLd::holdsType<ViewAction>(*it)) {
            viewTarget = JsonLd::valueAs<Action>(*it).target();
        }
        ++it;
    }

    // Sorting by class name puts actions of one type side by side, which the comparison with the
    // previous entry below relies on. The order within a type is unspecified.
    std::sort(actions.begin(), actions.end(), [](const QVariant &lhs, const QVariant &rhs) {
        return std::strcmp(lhs.metaType().name(), rhs.metaType().name()) < 0;
    });

    QUrl previousTarget;
    const char *previousType = nullptr;
    for (auto it = actions.begin(); it != actions.end();) {
        const auto target = JsonLd::valueAs<Action>(*it).target();
        const char *type = it->metaType().name();
        // A duplicate has the type and target of the entry kept just before it. previousType is
        // null until one has been kept, so it must be tested before strcmp().
        const bool duplicate = target == previousTarget && previousType && std::strcmp(previousType, type) == 0;
        const bool isView = JsonLd::holdsType<ViewAction>(*it);
        // A view action is exempt, or it would be dropped for matching its own target. Without a
        // view action viewTarget is an empty URL, which equals no target here because invalid ones
        // were removed in the first pass.
        if (duplicate || (!isView && target == viewTarget)) {
            it = actions.erase(it);
            continue;
        }
        previousTarget = target;
        previousType = type;
        ++it;
    }
    return actions;
}

ProgramMembership PostprocessorReservations::normalizeProgramMembership(ProgramMembership membership)
{
    auto name = membership.programName();
    // A name made up of digits or punctuation, such as "12345", is discarded. An empty name takes
    // this path too, since none_of() is true for an empty range.
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); })) {
        name = QString();
    }
    name = simplified(name);
    membership.setProgramName(name.isEmpty() ? QString() : name);
    membership.setMember(normalizePerson(membership.member()));
    return membership;
}

Ticket PostprocessorReservations::normalizeTicket(Ticket ticket)
{
    ticket.setName(cleaned(ticket.name()));
    ticket.setTicketNumber(simplified(ticket.ticketNumber()));
    ticket.setUnderName(normalizePerson(ticket.underName()));
    ticket.setTicketedSeat(normalizeSeat(ticket.ticketedSeat()));
    ticket.setPriceCurrency(normalizeCurrency(ticket.priceCurrency()));
    return ticket;
}

Event PostprocessorReservations::normalizeEvent(Event event)
{
    event.setName(cleaned(event.name()));
    // A bare address is wrapped in a Place so that the next block cleans it and uses it for the
    // time zone. This check therefore has to come first. With a location of another kind, the
    // times stay as they are.
    if (JsonLd::holdsType<PostalAddress>(event.location())) {
        Place place;
        place.setAddress(event.location().value<PostalAddress>());
        event.setLocation(place);
    }
    if (JsonLd::holdsType<Place>(event.location())) {
        const auto place = Places::normalizePlace(event.location().value<Place>());
        event.setLocation(place);
        event.setStartDate(Places::applyLocationTimeZone(event.startDate(), place));
        event.setEndDate(Places::applyLocationTimeZone(event.endDate(), place));
        event.setDoorTime(Places::applyLocationTimeZone(event.doorTime(), place));
    }
    return event;
}

RentalCar PostprocessorReservations::normalizeRentalCar(RentalCar car)
{
    car.setName(trimmed(car.name()));
    return car;
}

QDateTime PostprocessorReservations::applyDepartureDay(const QDateTime &dt, const QDate &day, const Place &place)
{
    if (!dt.isValid()) {
        return dt;
    }
    auto result = dt;
    // Only the date is exchanged: 08:15 on 1 January 1970 becomes 08:15 on the given day. This
    // precedes the zone because a zone's offset depends on the date.
    if (result.date().year() <= 1970 && day.isValid()) {
        result.setDate(day);
    }
    return Places::applyLocationTimeZone(result, place);
}

TrainTrip PostprocessorReservations::normalizeTrainTrip(TrainTrip trip)
{
    trip.setArrivalPlatform(trimmed(trip.arrivalPlatform()));
    trip.setDeparturePlatform(trimmed(trip.departurePlatform()));
    // The stations are completed before the times, which take their zones from them.
    trip.setDepartureStation(Places::normalizeStation(trip.departureStation()));
    trip.setArrivalStation(Places::normalizeStation(trip.arrivalStation()));
    trip.setDepartureTime(applyDepartureDay(trip.departureTime(), trip.departureDay(), trip.departureStation()));
    // The arrival, too, is placed on the departure day; the check further down moves it on if the
    // train runs past midnight.
    trip.setArrivalTime(applyDepartureDay(trip.arrivalTime(), trip.departureDay(), trip.arrivalStation()));
    trip.setTrainNumber(simplified(trip.trainNumber()));
    trip.setTrainName(simplified(trip.trainName()));
    // Departure 23:10 and arrival 05:40 on the same day and in the same zone differ by -63000 s,
    // so the arrival moves to the next day. The time specs must agree, since a local time set
    // against a zoned one would be read in the system's zone and the difference would mean little.
    if (arrivesBeforeDeparture(trip.departureTime(), trip.arrivalTime())
        && trip.departureTime().timeSpec() == trip.arrivalTime().timeSpec()) {
        trip.setArrivalTime(trip.arrivalTime().addDays(1));
    }
    return trip;
}

BusTrip PostprocessorReservations::normalizeBusTrip(BusTrip trip)
{
    trip.setDepartureBusStop(Places::normalizeStation(trip.departureBusStop()));
    trip.setArrivalBusStop(Places::normalizeStation(trip.arrivalBusStop()));
    trip.setDepartureTime(applyDepartureDay(trip.departureTime(), trip.departureDay(), trip.departureBusStop()));
    trip.setArrivalTime(applyDepartureDay(trip.arrivalTime(), trip.departureDay(), trip.arrivalBusStop()));
    trip.setBusNumber(simplified(trip.busNumber()));
    trip.setBusName(simplified(trip.busName()));
    return trip;
}

BoatTrip PostprocessorReservations::normalizeBoatTrip(BoatTrip trip)
{
    trip.setDepartureBoatTerminal(Places::normalizePlace(trip.departureBoatTerminal()));
    trip.setArrivalBoatTerminal(Places::normalizePlace(trip.arrivalBoatTerminal()));
    trip.setDepartureTime(Places::applyLocationTimeZone(trip.departureTime(), trip.departureBoatTerminal()));
    trip.setArrivalTime(Places::applyLocationTimeZone(trip.arrivalTime(), trip.arrivalBoatTerminal()));
    // Compared after the zones are set, so that a clock going back between terminals is not
    // mistaken for midnight. Leaving at 10:00 in UTC+1 and landing at 09:45 in UTC+0 is a crossing
    // of 45 minutes and is not shifted.
    if (arrivesBeforeDeparture(trip.departureTime(), trip.arrivalTime())) {
        trip.setArrivalTime(trip.arrivalTime().addDays(1));
    }
    return trip;
}

void PostprocessorReservations::Internal::normalizeReservation(Reservation &res)
{
    // Stays empty when an organisation made the booking; the ticket holder is compared with it
    // further down.
    Person person;
    if (JsonLd::holdsSubtypeOf<Organization>(res.underName())) {
        // Booked by a company: read as a person it would become an empty one.
        auto organization = JsonLd::valueAs<Organization>(res.underName());
        Places::Internal::normalizeOrganization(organization);
        // The variant is rebuilt with its former meta type, so a subclass of Organization stays
        // that subclass. The constructor reads the handle as an object of the stored class, which
        // works only while such classes add no data members of their own.
        res.setUnderName(QVariant(res.underName().metaType(), &organization));
    } else {
        // Anything that is not an organisation ends up as a Person; a missing value becomes an
        // empty one.
        person = normalizePerson(res.underName().value<Person>());
        res.setUnderName(person);
    }
    res.setPotentialAction(normalizeActions(res.potentialAction()));
    res.setReservationNumber(trimmed(res.reservationNumber()));
    res.setProgramMembershipUsed(normalizeProgramMembership(res.programMembershipUsed()));
    res.setPriceCurrency(normalizeCurrency(res.priceCurrency()));

    // From here on only the ticket is handled. What it shares with the reservation is cleared,
    // which needs the person, number and currency above to be cleaned already.
    if (!JsonLd::holdsType<Ticket>(res.reservedTicket())) {
        return;
    }
    auto ticket = normalizeTicket(res.reservedTicket().value<Ticket>());
    // Both sides have been through normalizePerson(), so a difference in honorifics alone does not
    // keep the name on the ticket.
    if (ticket.underName() == person) {
        ticket.setUnderName(Person());
    }
    // The price is cleared only if currency and amount both repeat the reservation's: 49.90 EUR on
    // each leaves it on the reservation alone. NaN stands for no price.
    if (!res.priceCurrency().isEmpty() && res.priceCurrency() == ticket.priceCurrency() && !std::isnan(res.totalPrice())
        && res.totalPrice() == ticket.totalPrice()) {
        ticket.setPriceCurrency(QString());
        ticket.setTotalPrice(std::nan(""));
    }
    if (ticket.ticketNumber() == res.reservationNumber()) {
        ticket.setTicketNumber(QString());
    }
    res.setReservedTicket(normalizeTicket(ticket));
}

namespace {
// reservationFor read as T and passed through the step; a missing value stays missing.
template<typename T, typename Step>
bool normalizeReservationFor(Reservation &res, Step step)
{
    // Without this check a missing value would be read as a default T and stored as an empty trip
    // or business. The result tells the caller whether there is something to take a time zone
    // from.
    if (!res.reservationFor().isValid()) {
        return false;
    }
    res.setReservationFor(QVariant::fromValue(step(res.reservationFor().value<T>())));
    return true;
}
} // namespace

TrainReservation PostprocessorReservations::normalizeTrainReservation(TrainReservation res)
{
    normalizeReservationFor<TrainTrip>(res, normalizeTrainTrip);
    return normalizeReservation(res);
}

BusReservation PostprocessorReservations::normalizeBusReservation(BusReservation res)
{
    normalizeReservationFor<BusTrip>(res, normalizeBusTrip);
    return normalizeReservation(res);
}

BoatReservation PostprocessorReservations::normalizeBoatReservation(BoatReservation res)
{
    normalizeReservationFor<BoatTrip>(res, normalizeBoatTrip);
    return normalizeReservation(res);
}

EventReservation PostprocessorReservations::normalizeEventReservation(EventReservation res)
{
    normalizeReservationFor<Event>(res, normalizeEvent);
    return normalizeReservation(res);
}

LodgingReservation PostprocessorReservations::normalizeLodgingReservation(LodgingReservation res)
{
    // Check-in and check-out follow the hotel's zone, so they are adjusted only if there is a
    // hotel, and only after it was normalized and stored. It is read back here to use the cleaned
    // address.
    if (normalizeReservationFor<LodgingBusiness>(res, Places::normalizeOrganization<LodgingBusiness>)) {
        const auto hotel = res.reservationFor().value<LodgingBusiness>();
        res.setCheckinTime(Places::applyLocationTimeZone(res.checkinTime(), hotel));
        res.setCheckoutTime(Places::applyLocationTimeZone(res.checkoutTime(), hotel));
    }
    return normalizeReservation(res);
}

FoodEstablishmentReservation PostprocessorReservations::normalizeFoodEstablishmentReservation(
    FoodEstablishmentReservation res)
{
    // As for lodging: start and end take the zone of the restaurant just normalized, and stay
    // untouched if none is given.
    if (normalizeReservationFor<FoodEstablishment>(res, Places::normalizeOrganization<FoodEstablishment>)) {
        const auto restaurant = res.reservationFor().value<FoodEstablishment>();
        res.setStartTime(Places::applyLocationTimeZone(res.startTime(), restaurant));
        res.setEndTime(Places::applyLocationTimeZone(res.endTime(), restaurant));
    }
    return normalizeReservation(res);
}

RentalCarReservation PostprocessorReservations::normalizeRentalCarReservation(RentalCarReservation res)
{
    normalizeReservationFor<RentalCar>(res, normalizeRentalCar);
    // Pick-up and drop-off may lie in different zones, so each time goes with its own location.
    // Both locations are cleaned and stored first because the calls below read them back from the
    // reservation.
    res.setPickupLocation(Places::normalizePlace(res.pickupLocation()));
    res.setDropoffLocation(Places::normalizePlace(res.dropoffLocation()));
    res.setPickupTime(Places::applyLocationTimeZone(res.pickupTime(), res.pickupLocation()));
    res.setDropoffTime(Places::applyLocationTimeZone(res.dropoffTime(), res.dropoffLocation()));
    return normalizeReservation(res);
}

TaxiReservation PostprocessorReservations::normalizeTaxiReservation(TaxiReservation res)
{
    res.setPickupLocation(Places::normalizePlace(res.pickupLocation()));
    res.setPickupTime(Places::applyLocationTimeZone(res.pickupTime(), res.pickupLocation()));
    return normalizeReservation(res);
}

// Ends without the shared reservation step: only the attraction and the two times that take their
// zone from it are changed.
TouristAttractionVisit PostprocessorReservations::normalizeTouristAttractionVisit(TouristAttractionVisit visit)
{
    visit.setTouristAttraction(Places::normalizePlace(visit.touristAttraction()));
    visit.setArrivalTime(Places::applyLocationTimeZone(visit.arrivalTime(), visit.touristAttraction()));
    visit.setDepartureTime(Places::applyLocationTimeZone(visit.departureTime(), visit.touristAttraction()));
    return visit;
}
