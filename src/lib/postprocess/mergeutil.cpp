/*
 * Decides whether two extracted values describe the same thing. isSame() admits two related gadget
 * types, runs the rule for the type of its first argument, and turns to the registered comparators
 * when that rule gives no verdict. Reservation rules check what reservations have in common, then
 * call isSame() again for what was booked. A missing value is kept apart from a contradicting one,
 * which the conflicts() overloads express. The comparator list is shared by the whole process and
 * changed without a lock, so registration has to be finished before several threads compare.
 */
#include "mergeutil.h"

#include "engine/logging.h"
#include "locationutil.h"
#include "model/boatreservation.h"
#include "model/boattrip.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishmentreservation.h"
#include "model/localbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "sortutil.h"
#include "stringutil.h"
#include "tickettokencomparator.h"
#include "trainline_p.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ComparatorEntry
{
    int metaTypeId;
    MergeUtil::Comparator comparator;
};
// Sorted by meta-type id, one entry per id.
std::vector<ComparatorEntry> s_comparators;

// @p v read as a T, or a default T when it holds none (a base-class value compared with a subclass one).
template<typename T>
T as(const QVariant &v)
{
    // A default object is expected to have empty fields, which conflicts() treats as unknown, so a
    // missing or less specific object does not by itself contradict the other side.
    return JsonLd::holdsSubtypeOf<T>(v) ? JsonLd::valueAs<T>(v) : T();
}

// Both sides must be known and different: "ABC" against "" is no conflict, "ABC" against "abc" is
// one, as case counts.
bool conflicts(const QString &lhs, const QString &rhs)
{
    return !lhs.isEmpty() && !rhs.isEmpty() && lhs != rhs;
}

// Validity is tested first because isSameMoment() is false for an invalid time, which would
// otherwise turn a missing time into a conflict.
bool conflicts(const QDateTime &lhs, const QDateTime &rhs)
{
    return lhs.isValid() && rhs.isValid() && !MergeUtil::isSameMoment(lhs, rhs);
}

bool conflicts(const Person &lhs, const Person &rhs)
{
    return !lhs.name().isEmpty() && !rhs.name().isEmpty() && !MergeUtil::isSamePerson(lhs, rhs);
}

// Coach or deck numbers: "07" and "7" are the same, and 0 stands for an unknown one.
bool seatSectionsAgree(const QString &lhs, const QString &rhs)
{
    if (lhs.isEmpty() || rhs.isEmpty()) {
        return true;
    }
    bool lhsNumeric = false;
    bool rhsNumeric = false;
    const auto lhsNum = lhs.toInt(&lhsNumeric, 10);
    const auto rhsNum = rhs.toInt(&rhsNumeric, 10);
    // Numbers are compared if both sides parse: "07" and "7" agree, and "0" agrees with "12". A
    // mix such as "A" and "7" falls through to the text comparison and differs.
    if (lhsNumeric && rhsNumeric) {
        return lhsNum <= 0 || rhsNum <= 0 || lhsNum == rhsNum;
    }
    return lhs.compare(rhs, Qt::CaseInsensitive) == 0;
}

// The numbers of a seat description without its words: "Seat 12" gives 12, "12A" stays whole.
QStringList seatNumberParts(const QString &seat)
{
    // "Seat 14, 12" becomes "seat", "14", "12"; the word is dropped and sorting gives "12", "14",
    // so the order in the source does not matter.
    static const QRegularExpression separators(u"[[:space:][:punct:]]"_s);
    auto parts = seat.toCaseFolded().split(separators, Qt::SkipEmptyParts);
    parts.removeIf([](const QString &part) {
        return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isLetter(); });
    });
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Both sides are reduced to their numbers, so "Seat 12" agrees with "12" but not with "12, 14".
// Two descriptions made of words alone leave two empty lists and agree.
bool seatNumbersAgree(const QString &lhs, const QString &rhs)
{
    if (lhs.isEmpty() || rhs.isEmpty() || lhs.compare(rhs, Qt::CaseInsensitive) == 0) {
        return true;
    }
    return seatNumberParts(lhs) == seatNumberParts(rhs);
}

// Comes before the type rules and before the leg comparisons. It can only rule a pair out: two
// reservations without name, number or seat are compatible.
bool isCompatible(const Reservation &lhs, const Reservation &rhs)
{
    if (conflicts(as<Person>(lhs.underName()), as<Person>(rhs.underName()))
        || conflicts(lhs.reservationNumber(), rhs.reservationNumber())) {
        return false;
    }
    const auto lhsSeat = as<Ticket>(lhs.reservedTicket()).ticketedSeat();
    const auto rhsSeat = as<Ticket>(rhs.reservedTicket()).ticketedSeat();
    return seatSectionsAgree(lhsSeat.seatSection(), rhsSeat.seatSection())
        && seatNumbersAgree(lhsSeat.seatNumber(), rhsSeat.seatNumber());
}

// Contradicting airports or days settle the matter first. With a shared airline code the flight
// number decides, and an empty number means no match; numbers 400 and 401 of one airline differ
// even at the same time.
bool isSameFlight(const Flight &lhs, const Flight &rhs)
{
    if (conflicts(lhs.departureAirport().iataCode(), rhs.departureAirport().iataCode())
        || conflicts(lhs.arrivalAirport().iataCode(), rhs.arrivalAirport().iataCode())
        || (lhs.departureDay().isValid() && rhs.departureDay().isValid() && lhs.departureDay() != rhs.departureDay())) {
        return false;
    }
    const auto airline = lhs.airline().iataCode();
    if (!airline.isEmpty() && airline == rhs.airline().iataCode()) {
        return !lhs.flightNumber().isEmpty() && lhs.flightNumber() == rhs.flightNumber();
    }
    // Without a shared airline code (code shares, or a source without codes) the day and time decide.
    return lhs.departureDay().isValid() && lhs.departureDay() == rhs.departureDay()
        && !conflicts(lhs.departureTime(), rhs.departureTime());
}

// Trains split on the way carry numbers that differ only in their last digits ("RE 123", "RE 124").
bool isPossibleDividingTrain(const TrainTrip &lhs, const TrainTrip &rhs, const QVariant &lhsDep, const QVariant &rhsDep,
    const QVariant &lhsArr, const QVariant &rhsArr)
{
    // For "RE 123" and "RE 124" the common part is 5 characters and "3" and "4" remain, both
    // digits, so the stations are compared. "RE 12" and "RE 123" are turned away because one
    // number is used up, as are numbers that differ from the first character on.
    const auto lhsNumber = lhs.trainNumber();
    const auto rhsNumber = rhs.trainNumber();
    const auto common = std::mismatch(lhsNumber.cbegin(), lhsNumber.cend(), rhsNumber.cbegin(), rhsNumber.cend()).first
        - lhsNumber.cbegin();
    const auto digitsOnly
        = [](QStringView s) { return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); }); };
    if (common == 0 || common >= lhsNumber.size() || common >= rhsNumber.size()
        || !digitsOnly(QStringView(lhsNumber).mid(common)) || !digitsOnly(QStringView(rhsNumber).mid(common))
        || !lhs.departureTime().isValid() || !lhs.arrivalTime().isValid()) {
        return false;
    }
    const auto sameDeparture = LocationUtil::isSameLocation(lhsDep, rhsDep, LocationUtil::Precise);
    const auto sameArrival = LocationUtil::isSameLocation(lhsArr, rhsArr, LocationUtil::Precise);
    qCDebug(Tavimo::comparatorLogCategory) << "possible dividing train" << sameDeparture << sameArrival;
    return sameDeparture && sameArrival;
}

// Each stage can reject: the day, then the departure, then the arrival. What is left is decided by
// the train number or, without one, by the stations. The day is compared strictly, so a trip with
// a day and one without differ.
bool isSameTrainTrip(const TrainTrip &lhs, const TrainTrip &rhs)
{
    if (lhs.departureDay() != rhs.departureDay()) {
        return false;
    }
    const QVariant lhsDep = lhs.departureStation();
    const QVariant rhsDep = rhs.departureStation();
    const QVariant lhsArr = lhs.arrivalStation();
    const QVariant rhsArr = rhs.arrivalStation();

    // Two known departure times make the stations unnecessary at this point; with a time missing,
    // both ends must at least lie in the same towns.
    if (lhs.departureTime().isValid() && rhs.departureTime().isValid()) {
        const auto sameDeparture = MergeUtil::isSameMoment(lhs.departureTime(), rhs.departureTime());
        qCDebug(Tavimo::comparatorLogCategory)
            << "departure time" << lhs.departureTime() << rhs.departureTime() << sameDeparture;
        if (!sameDeparture) {
            return false;
        }
    } else if (!LocationUtil::isSameLocation(lhsDep, rhsDep, LocationUtil::SameCity)
        || !LocationUtil::isSameLocation(lhsArr, rhsArr, LocationUtil::SameCity)) {
        return false;
    }

    if (conflicts(lhs.arrivalTime(), rhs.arrivalTime())) {
        qCDebug(Tavimo::comparatorLogCategory) << "arrival time" << lhs.arrivalTime() << rhs.arrivalTime();
        // sources disagree by a few minutes on delayed or rounded arrivals
        if (std::abs(lhs.arrivalTime().secsTo(rhs.arrivalTime())) > 180
            || !LocationUtil::isSameLocation(lhsArr, rhsArr, LocationUtil::Precise)) {
            return false;
        }
    }

    if (lhs.trainNumber().isEmpty() || rhs.trainNumber().isEmpty()) {
        qCDebug(Tavimo::comparatorLogCategory) << "missing train number" << lhs.trainNumber() << rhs.trainNumber();
        const auto sameDeparture = LocationUtil::isSameLocation(lhsDep, rhsDep, LocationUtil::Precise);
        const auto sameArrival = LocationUtil::isSameLocation(lhsArr, rhsArr, LocationUtil::Precise);
        if (sameDeparture == sameArrival) {
            return sameDeparture;
        }
        // one end matches exactly; the other may be named differently, but must be in the same town
        return sameDeparture ? LocationUtil::isSameLocation(lhsArr, rhsArr, LocationUtil::SameCity)
                             : LocationUtil::isSameLocation(lhsDep, rhsDep, LocationUtil::SameCity);
    }

    const auto sameLine = TrainLine::isSame(lhs.trainNumber(), rhs.trainNumber());
    qCDebug(Tavimo::comparatorLogCategory) << "left:" << lhs.trainName() << lhs.trainNumber() << lhs.departureTime();
    qCDebug(Tavimo::comparatorLogCategory) << "right:" << rhs.trainName() << rhs.trainNumber() << rhs.departureTime();
    qCDebug(Tavimo::comparatorLogCategory) << "same line:" << sameLine;
    // Two different train names overrule an equal line; the pair then has one more chance as a
    // dividing train, which needs numbers that differ.
    if (sameLine && !conflicts(lhs.trainName(), rhs.trainName())) {
        return true;
    }
    return isPossibleDividingTrain(lhs, rhs, lhsDep, rhsDep, lhsArr, rhsArr);
}

// The departure must be known on both sides. Equal bus numbers then suffice without looking at the
// stops; with a number missing, both stops have to match precisely.
bool isSameBusTrip(const BusTrip &lhs, const BusTrip &rhs)
{
    if (!lhs.departureTime().isValid() || !MergeUtil::isSameMoment(lhs.departureTime(), rhs.departureTime())) {
        return false;
    }
    if (conflicts(lhs.busNumber(), rhs.busNumber()) || conflicts(lhs.arrivalTime(), rhs.arrivalTime())) {
        return false;
    }
    if (!lhs.busNumber().isEmpty() && lhs.busNumber() == rhs.busNumber()) {
        return true;
    }
    return LocationUtil::isSameLocation(lhs.departureBusStop(), rhs.departureBusStop(), LocationUtil::Precise)
        && LocationUtil::isSameLocation(lhs.arrivalBusStop(), rhs.arrivalBusStop(), LocationUtil::Precise);
}

// Stricter than the bus rule: departure times are compared with plain equality, without the
// clock-reading fallback of isSameMoment(), and both terminals must match.
bool isSameBoatTrip(const BoatTrip &lhs, const BoatTrip &rhs)
{
    return lhs.departureTime() == rhs.departureTime()
        && LocationUtil::isSameLocation(lhs.departureBoatTerminal(), rhs.departureBoatTerminal(), LocationUtil::Precise)
        && LocationUtil::isSameLocation(lhs.arrivalBoatTerminal(), rhs.arrivalBoatTerminal(), LocationUtil::Precise);
}

bool isSameEvent(const Event &lhs, const Event &rhs)
{
    if (!lhs.startDate().isValid() || !MergeUtil::isSameMoment(lhs.startDate(), rhs.startDate())) {
        return false;
    }
    const auto ratio = StringUtil::commonPrefixRatio(lhs.name(), rhs.name());
    if (ratio == 1.0f) {
        return true;
    }
    // Similar names ("Concert", "Concerts") at one time are the same event only at the same place.
    return ratio > 0.65f && LocationUtil::isSameLocation(lhs.location(), rhs.location(), LocationUtil::Precise);
}

// The caller has established that lhs is a business, so it is read directly; rhs may be of a base
// class and goes through as(). A precise location alone is not enough, since neighbours can lie
// within its 100 m, so the names must be equal too.
bool isSameLocalBusiness(const QVariant &lhs, const QVariant &rhs)
{
    const auto lhsName = JsonLd::valueAs<Organization>(lhs).name();
    const auto rhsName = as<Organization>(rhs).name();
    return !lhsName.isEmpty() && !rhsName.isEmpty() && LocationUtil::isSameLocation(lhs, rhs, LocationUtil::Precise)
        && lhsName == rhsName;
}

// Reports contradictions and nothing else: the absence of a conflict is not yet proof of sameness,
// so isSameByType() leaves such a pair to the registry.
bool ticketsConflict(const Ticket &lhs, const Ticket &rhs)
{
    return conflicts(lhs.underName(), rhs.underName()) || conflicts(lhs.ticketNumber(), rhs.ticketNumber())
        || conflicts(lhs.name(), rhs.name()) || conflicts(lhs.validFrom(), rhs.validFrom())
        || !TicketTokenComparator::isSame(lhs.ticketTokenData(), rhs.ticketTokenData());
}

bool membershipsConflict(const ProgramMembership &lhs, const ProgramMembership &rhs)
{
    return conflicts(lhs.member(), rhs.member()) || conflicts(lhs.programName(), rhs.programName())
        || conflicts(lhs.membershipNumber(), rhs.membershipNumber()) || conflicts(lhs.validFrom(), rhs.validFrom())
        || conflicts(lhs.validUntil(), rhs.validUntil())
        || !TicketTokenComparator::isSame(lhs.tokenData(), rhs.tokenData());
}

// Booking and passenger sequence numbers can rule a pair out before the barcode is considered. A
// matching barcode then decides without comparing the flights, so differing flight details do not
// keep the reservations apart.
bool isSameFlightReservation(
    const QVariant &lhs, const QVariant &rhs, const Reservation &lhsRes, const Reservation &rhsRes)
{
    if (conflicts(lhsRes.reservationNumber(), rhsRes.reservationNumber())
        || conflicts(as<FlightReservation>(lhs).passengerSequenceNumber(),
            as<FlightReservation>(rhs).passengerSequenceNumber())) {
        return false;
    }
    // Identical boarding-pass barcodes are the same passenger on the same leg.
    const auto lhsToken = as<Ticket>(lhsRes.reservedTicket()).ticketToken();
    // In the boarding-pass format "M1" opens a code that covers one leg; a code for several legs
    // would be identical on each of them and could not tell them apart.
    if (!lhsToken.isEmpty() && Token::tokenData(lhsToken).toString().startsWith(u"M1"_s)
        && lhsToken == as<Ticket>(rhsRes.reservedTicket()).ticketToken()) {
        return true;
    }
    return MergeUtil::isSame(lhsRes.reservationFor(), rhsRes.reservationFor());
}

// The numbers must be equal, two empty ones included. isSame() gives false for a null event, hence
// the second step: exactly one side may lack its event, and then the shared number must not be
// empty.
bool isSameEventReservation(const Reservation &lhs, const Reservation &rhs)
{
    if (lhs.reservationNumber() != rhs.reservationNumber()) {
        return false;
    }
    if (MergeUtil::isSame(lhs.reservationFor(), rhs.reservationFor())) {
        return true;
    }
    // A booking confirmation without the event, identified by its reference alone.
    return lhs.reservationFor().isNull() != rhs.reservationFor().isNull() && !lhs.reservationNumber().isEmpty();
}

bool isSameFoodEstablishmentReservation(
    const QVariant &lhs, const QVariant &rhs, const Reservation &lhsRes, const Reservation &rhsRes)
{
    if (lhsRes.reservationNumber() != rhsRes.reservationNumber()) {
        return false;
    }
    const auto lhsFood = as<FoodEstablishmentReservation>(lhs);
    const auto rhsFood = as<FoodEstablishmentReservation>(rhs);
    const auto day = rhsFood.endTime().isValid() ? rhsFood.endTime().date() : rhsFood.startTime().date();
    return MergeUtil::isSame(lhsRes.reservationFor(), rhsRes.reservationFor()) && lhsFood.startTime().date() == day;
}

// The rule of the type of @p lhs, for two reservations that passed the checks common to all;
// none for a kind without one.
std::optional<bool> isSameReservationOfType(
    const QVariant &lhs, const QVariant &rhs, const Reservation &lhsRes, const Reservation &rhsRes)
{
    // The exact type of lhs selects the rule, so a plain Reservation gets none and goes on to the
    // registry. The lambdas let a cheap number check come before the deeper comparison of what was
    // booked.
    const auto type = lhs.metaType();
    const auto sameFor = [&] { return MergeUtil::isSame(lhsRes.reservationFor(), rhsRes.reservationFor()); };
    const auto sameNumber = [&] { return lhsRes.reservationNumber() == rhsRes.reservationNumber(); };
    if (type == QMetaType::fromType<FlightReservation>()) {
        return isSameFlightReservation(lhs, rhs, lhsRes, rhsRes);
    }
    if (type == QMetaType::fromType<TrainReservation>() || type == QMetaType::fromType<BusReservation>()) {
        // A missing number is tolerated for trains and buses, whereas boats, rental cars and taxis
        // below need equal numbers, which two empty ones are.
        return !conflicts(lhsRes.reservationNumber(), rhsRes.reservationNumber()) && sameFor();
    }
    if (type == QMetaType::fromType<BoatReservation>()) {
        return sameNumber() && sameFor();
    }
    if (type == QMetaType::fromType<LodgingReservation>()) {
        // sources often disagree on the check-in hour, but not on the day
        return sameFor()
            && as<LodgingReservation>(lhs).checkinTime().date() == as<LodgingReservation>(rhs).checkinTime().date();
    }
    if (type == QMetaType::fromType<RentalCarReservation>()) {
        return sameNumber() && sameFor()
            && as<RentalCarReservation>(lhs).pickupTime().date() == as<RentalCarReservation>(rhs).pickupTime().date();
    }
    if (type == QMetaType::fromType<TaxiReservation>()) {
        return sameNumber() && sameFor()
            && as<TaxiReservation>(lhs).pickupTime().date() == as<TaxiReservation>(rhs).pickupTime().date();
    }
    if (type == QMetaType::fromType<FoodEstablishmentReservation>()) {
        return isSameFoodEstablishmentReservation(lhs, rhs, lhsRes, rhsRes);
    }
    if (type == QMetaType::fromType<EventReservation>()) {
        return isSameEventReservation(lhsRes, rhsRes);
    }
    return std::nullopt;
}

// Checks run from general to specific: compatibility, ticket tokens, cancellation, then the rule
// of the type. A conflict of name, number or seat thus also stops a cancellation from matching.
std::optional<bool> isSameReservation(const QVariant &lhs, const QVariant &rhs)
{
    if (!JsonLd::holdsSubtypeOf<Reservation>(rhs)) {
        return false;
    }
    const auto lhsRes = JsonLd::valueAs<Reservation>(lhs);
    const auto rhsRes = JsonLd::valueAs<Reservation>(rhs);
    if (!isCompatible(lhsRes, rhsRes)) {
        return false;
    }
    // Boarding passes are compared by their content in the flight rule instead.
    if (!JsonLd::holdsType<FlightReservation>(lhs)
        && !TicketTokenComparator::isSame(as<Ticket>(lhsRes.reservedTicket()).ticketTokenData(),
            as<Ticket>(rhsRes.reservedTicket()).ticketTokenData())) {
        return false;
    }
    // Has to come before the type rules: a cancellation has no reservationFor, so rules that
    // compare it would give false. Both orders are tried because the two roles are not
    // interchangeable.
    if (MergeUtil::isCancellationOf(lhs, rhs) || MergeUtil::isCancellationOf(rhs, lhs)) {
        return true;
    }
    return isSameReservationOfType(lhs, rhs, lhsRes, rhsRes);
}

// The rule of the type of @p lhs; none when the type has no rule of its own, or when its rule found
// no conflict but leaves the decision to the fallback.
std::optional<bool> isSameByType(const QVariant &lhs, const QVariant &rhs)
{
    // Apart from reservations and local businesses, types are compared exactly. The order of
    // arguments therefore matters for values of different classes: the rule of lhs is used, and
    // rhs may be read as a default object.
    if (JsonLd::holdsSubtypeOf<Reservation>(lhs)) {
        return isSameReservation(lhs, rhs);
    }
    const auto type = lhs.metaType();
    if (type == QMetaType::fromType<Flight>()) {
        return isSameFlight(as<Flight>(lhs), as<Flight>(rhs));
    }
    if (type == QMetaType::fromType<TrainTrip>()) {
        return isSameTrainTrip(as<TrainTrip>(lhs), as<TrainTrip>(rhs));
    }
    if (type == QMetaType::fromType<BusTrip>()) {
        return isSameBusTrip(as<BusTrip>(lhs), as<BusTrip>(rhs));
    }
    if (type == QMetaType::fromType<BoatTrip>()) {
        return isSameBoatTrip(as<BoatTrip>(lhs), as<BoatTrip>(rhs));
    }
    if (type == QMetaType::fromType<RentalCar>()) {
        return as<RentalCar>(lhs).name() == as<RentalCar>(rhs).name();
    }
    if (type == QMetaType::fromType<Taxi>()) {
        return as<Taxi>(lhs).name() == as<Taxi>(rhs).name();
    }
    if (JsonLd::holdsSubtypeOf<LocalBusiness>(lhs)) {
        return isSameLocalBusiness(lhs, rhs);
    }
    if (type == QMetaType::fromType<Event>()) {
        return isSameEvent(as<Event>(lhs), as<Event>(rhs));
    }
    if (type == QMetaType::fromType<TouristAttractionVisit>()) {
        const auto lhsVisit = as<TouristAttractionVisit>(lhs);
        const auto rhsVisit = as<TouristAttractionVisit>(rhs);
        return lhsVisit.arrivalTime() == rhsVisit.arrivalTime()
            && lhsVisit.touristAttraction().name() == rhsVisit.touristAttraction().name();
    }
    if (type == QMetaType::fromType<Ticket>()) {
        if (ticketsConflict(as<Ticket>(lhs), as<Ticket>(rhs))) {
            return false;
        }
    } else if (type == QMetaType::fromType<ProgramMembership>()) {
        if (membershipsConflict(as<ProgramMembership>(lhs), as<ProgramMembership>(rhs))) {
            return false;
        }
    }
    return std::nullopt;
}

// isSame() also admits a class paired with its base, but a comparator is bound to one type, so
// both must be identical here. Without a registered comparator the result is true: two values of a
// gadget type that has neither a rule nor a comparator count as the same whatever they contain.
bool isSameByRegistry(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.metaType() != rhs.metaType()) {
        return false;
    }
    const auto id = lhs.metaType().id();
    const auto it = std::lower_bound(s_comparators.cbegin(), s_comparators.cend(), id,
        [](const ComparatorEntry &entry, int key) { return entry.metaTypeId < key; });
    if (it != s_comparators.cend() && it->metaTypeId == id) {
        return it->comparator(lhs, rhs);
    }
    return true;
}

bool isGadget(QMetaType type)
{
    return (type.flags() & QMetaType::IsGadget) && type.metaObject();
}

bool isTrainOrBusReservation(const QVariant &v)
{
    return JsonLd::holdsType<TrainReservation>(v) || JsonLd::holdsType<BusReservation>(v);
}

// Shared by the start and end tests of legs: @p hasTime, @p time and @p location pick the end.
template<typename HasTime, typename Time, typename Location>
bool isSameLegEndpoint(const QVariant &lhs, const QVariant &rhs, HasTime hasTime, Time time, Location location)
{
    const auto kindsFit = (JsonLd::holdsType<FlightReservation>(lhs) && JsonLd::holdsType<FlightReservation>(rhs))
        || (isTrainOrBusReservation(lhs) && isTrainOrBusReservation(rhs));
    if (!kindsFit || !MergeUtil::isCompatibleReservation(lhs, rhs)) {
        return false;
    }
    const auto lhsHasTime = hasTime(lhs);
    const auto rhsHasTime = hasTime(rhs);
    if (lhsHasTime && rhsHasTime) {
        return time(lhs) == time(rhs)
            && LocationUtil::isSameLocation(location(lhs), location(rhs), LocationUtil::Precise);
    }
    // When one side has a time and the other does not, the day and the town have to do. With no
    // time on either side there is nothing to tie the legs together, and the answer is false.
    if (lhsHasTime || rhsHasTime) {
        return time(lhs).date() == time(rhs).date()
            && LocationUtil::isSameLocation(location(lhs), location(rhs), LocationUtil::SameCity);
    }
    return false;
}

} // namespace

// Null values and other kinds of type are turned away first, then one class must equal or inherit
// the other; a flight and a train trip stop there.
bool MergeUtil::isSame(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.isNull() || rhs.isNull() || !isGadget(lhs.metaType()) || !isGadget(rhs.metaType())) {
        return false;
    }
    const auto lhsMo = lhs.metaType().metaObject();
    const auto rhsMo = rhs.metaType().metaObject();
    if (!lhsMo->inherits(rhsMo) && !rhsMo->inherits(lhsMo)) {
        return false;
    }
    // Tests whether a verdict exists, not what it is: a false verdict is returned here and does
    // not reach the registry.
    if (const auto verdict = isSameByType(lhs, rhs)) {
        return *verdict;
    }
    return isSameByRegistry(lhs, rhs);
}

// A second registration for an id replaces the first, and inserting at the lower bound keeps the
// vector sorted for the binary search. An empty comparator is refused because isSameByRegistry()
// calls what it finds unchecked.
void MergeUtil::registerComparator(int metaTypeId, Comparator &&comparator)
{
    if (!comparator) {
        qCWarning(Tavimo::comparatorLogCategory) << "ignoring an empty comparator for meta type" << metaTypeId;
        return;
    }
    const auto it = std::lower_bound(s_comparators.begin(), s_comparators.end(), metaTypeId,
        [](const ComparatorEntry &entry, int key) { return entry.metaTypeId < key; });
    if (it != s_comparators.end() && it->metaTypeId == metaTypeId) {
        it->comparator = std::move(comparator);
    } else {
        s_comparators.insert(it, ComparatorEntry { metaTypeId, std::move(comparator) });
    }
}

bool MergeUtil::isCompatibleReservation(const QVariant &lhs, const QVariant &rhs)
{
    if (!JsonLd::holdsSubtypeOf<Reservation>(lhs) || !JsonLd::holdsSubtypeOf<Reservation>(rhs)) {
        return false;
    }
    return isCompatible(JsonLd::valueAs<Reservation>(lhs), JsonLd::valueAs<Reservation>(rhs));
}

// The arguments are not interchangeable: res is the booking and cancellation the notice, which
// must carry no booked item. Two empty numbers would be equal, hence the explicit test for one.
bool MergeUtil::isCancellationOf(const QVariant &res, const QVariant &cancellation)
{
    if (!JsonLd::holdsSubtypeOf<Reservation>(res) || !JsonLd::holdsSubtypeOf<Reservation>(cancellation)) {
        return false;
    }
    const auto r = JsonLd::valueAs<Reservation>(res);
    const auto c = JsonLd::valueAs<Reservation>(cancellation);
    // A notice sent after the start would be about a past trip: rather a different booking.
    return c.reservationStatus() == Reservation::ReservationCancelled && !r.reservationNumber().isEmpty()
        && r.reservationNumber() == c.reservationNumber() && c.modifiedTime().isValid() && c.reservationFor().isNull()
        && SortUtil::startDateTime(res) > c.modifiedTime();
}

// Instants are compared first: 12:00 UTC equals 14:00 at UTC+2. If exactly one side is zoneless,
// clock readings are compared instead, so 14:00 without a zone matches 14:00 in Paris. Two zoned
// or two zoneless times that differ stay different, and an invalid time matches nothing, not even
// another invalid one.
bool MergeUtil::isSameMoment(const QDateTime &lhs, const QDateTime &rhs)
{
    if (!lhs.isValid() || !rhs.isValid()) {
        return false;
    }
    if (lhs == rhs) {
        return true;
    }
    // One source may give the local clock time without a zone, another the same time zoned.
    const auto lhsLocal = lhs.timeSpec() == Qt::LocalTime;
    const auto rhsLocal = rhs.timeSpec() == Qt::LocalTime;
    if (lhsLocal == rhsLocal) {
        return false;
    }
    const auto &local = lhsLocal ? lhs : rhs;
    const auto &other = lhsLocal ? rhs : lhs;
    return QDateTime(other.date(), other.time(), Qt::LocalTime) == local;
}

// The shared helper is given the start functions, so legs that start alike match even if they end
// elsewhere.
bool MergeUtil::isSameLegStart(const QVariant &lhs, const QVariant &rhs)
{
    return isSameLegEndpoint(
        lhs, rhs, &SortUtil::hasStartTime, &SortUtil::startDateTime, &LocationUtil::departureLocation);
}

bool MergeUtil::isSameLegEnd(const QVariant &lhs, const QVariant &rhs)
{
    return isSameLegEndpoint(lhs, rhs, &SortUtil::hasEndTime, &SortUtil::endDateTime, &LocationUtil::arrivalLocation);
}
