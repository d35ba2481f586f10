#include "sortutil.h"
#include "sortutil_p.h"

#include "candidateindex_p.h"

#include "knowledgedb/airportdb.h"
#include "mergeutil.h"
#include "model/boattrip.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/flight.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattractionvisit.h"
#include "model/traintrip.h"
#include "workbudget_p.h"

#include <QTimeZone>

#include <algorithm>
#include <set>
#include <vector>

using namespace Tavimo;

namespace {

template<typename T>
T as(const QVariant &v)
{
    return v.value<T>();
}

// A day without time counts as its last second, so that anything with a real time that day comes first.
QDateTime endOfDay(QDate date)
{
    return QDateTime(date, QTime(23, 59, 59), Qt::LocalTime);
}

// The wall-clock time of @p dt, placed in @p ref's time zone when that is a named one.
QDateTime inZoneOf(QDateTime dt, const QDateTime &ref)
{
    if (ref.timeSpec() == Qt::TimeZone) {
        dt.setTimeZone(ref.timeZone());
    }
    return dt;
}

QDateTime inAirportZone(QDateTime dt, const Airport &airport)
{
    const auto tz = KnowledgeDb::timezoneForAirport(KnowledgeDb::IataCode(airport.iataCode()));
    if (tz.isValid()) {
        dt.setTimeZone(tz);
    }
    return dt;
}

bool isReservation(const QVariant &v)
{
    return JsonLd::holdsSubtypeOf<Reservation>(v);
}

// isBefore() for two reservations of one type whose start times are equal, when check-out times
// do not decide: travellers of the same trip by name.
bool isBeforeByTraveller(const QVariant &lhs, const QVariant &rhs)
{
    const auto lhsRes = JsonLd::valueAs<Reservation>(lhs);
    const auto rhsRes = JsonLd::valueAs<Reservation>(rhs);
    if (lhsRes.underName().isNull() || rhsRes.underName().isNull()) {
        return false;
    }
    if (!MergeUtil::isSame(lhsRes.reservationFor(), rhsRes.reservationFor())) {
        return false;
    }
    const auto lhsName = as<Person>(lhsRes.underName()).name();
    const auto rhsName = as<Person>(rhsRes.underName()).name();
    if (lhsName == rhsName) {
        return as<Ticket>(lhsRes.reservedTicket()).name() < as<Ticket>(rhsRes.reservedTicket()).name();
    }
    return lhsName < rhsName;
}

// isBefore() for two elements whose start times are equal.
bool isBeforeAtSameStart(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.metaType() != rhs.metaType() || !isReservation(lhs)) {
        return false;
    }
    if (JsonLd::holdsType<LodgingReservation>(lhs)) {
        const auto lhsEnd = SortUtil::endDateTime(lhs);
        const auto rhsEnd = SortUtil::endDateTime(rhs);
        if (lhsEnd.isValid() && rhsEnd.isValid() && lhsEnd != rhsEnd) {
            return lhsEnd < rhsEnd;
        }
    }
    return isBeforeByTraveller(lhs, rhs);
}

} // namespace

QDateTime SortUtil::startDateTime(const QVariant &element)
{
    if (JsonLd::holdsType<FoodEstablishmentReservation>(element)) {
        return as<FoodEstablishmentReservation>(element).startTime();
    }
    if (JsonLd::holdsType<LodgingReservation>(element)) {
        const auto checkin = as<LodgingReservation>(element).checkinTime();
        return inZoneOf(endOfDay(checkin.date()), checkin);
    }
    if (JsonLd::holdsType<RentalCarReservation>(element)) {
        return as<RentalCarReservation>(element).pickupTime();
    }
    if (JsonLd::holdsType<TaxiReservation>(element)) {
        return as<TaxiReservation>(element).pickupTime();
    }
    if (isReservation(element)) {
        return startDateTime(JsonLd::valueAs<Reservation>(element).reservationFor());
    }
    if (JsonLd::holdsType<TouristAttractionVisit>(element)) {
        return as<TouristAttractionVisit>(element).arrivalTime();
    }
    if (JsonLd::holdsType<Flight>(element)) {
        const auto flight = as<Flight>(element);
        if (flight.departureTime().isValid()) {
            return flight.departureTime();
        }
        if (flight.boardingTime().isValid()) {
            return flight.boardingTime();
        }
        return inAirportZone(endOfDay(flight.departureDay()), flight.departureAirport());
    }
    if (JsonLd::holdsType<TrainTrip>(element)) {
        const auto trip = as<TrainTrip>(element);
        return trip.departureTime().isValid() ? trip.departureTime() : endOfDay(trip.departureDay());
    }
    if (JsonLd::holdsType<BusTrip>(element)) {
        const auto trip = as<BusTrip>(element);
        return trip.departureTime().isValid() ? trip.departureTime() : endOfDay(trip.departureDay());
    }
    if (JsonLd::holdsType<BoatTrip>(element)) {
        return as<BoatTrip>(element).departureTime();
    }
    if (JsonLd::holdsType<Event>(element)) {
        return as<Event>(element).startDate();
    }
    if (JsonLd::holdsType<Ticket>(element)) {
        return as<Ticket>(element).validFrom();
    }
    if (JsonLd::holdsType<ProgramMembership>(element)) {
        return as<ProgramMembership>(element).validFrom();
    }
    return {};
}

QDateTime SortUtil::endDateTime(const QVariant &element)
{
    if (JsonLd::holdsType<FoodEstablishmentReservation>(element)) {
        const auto res = as<FoodEstablishmentReservation>(element);
        return res.endTime().isValid() ? res.endTime() : endOfDay(res.startTime().date());
    }
    if (JsonLd::holdsType<RentalCarReservation>(element)) {
        return as<RentalCarReservation>(element).dropoffTime();
    }
    if (JsonLd::holdsType<LodgingReservation>(element)) {
        const auto checkout = as<LodgingReservation>(element).checkoutTime();
        return inZoneOf(QDateTime(checkout.date(), QTime(0, 0), Qt::LocalTime), checkout);
    }
    if (isReservation(element)) {
        return endDateTime(JsonLd::valueAs<Reservation>(element).reservationFor());
    }
    if (JsonLd::holdsType<TouristAttractionVisit>(element)) {
        return as<TouristAttractionVisit>(element).departureTime();
    }
    if (JsonLd::holdsType<Event>(element)) {
        return as<Event>(element).endDate();
    }
    if (JsonLd::holdsType<Flight>(element)) {
        const auto flight = as<Flight>(element);
        if (flight.arrivalTime().isValid()) {
            return flight.arrivalTime();
        }
        // without a known zone at the arrival airport this stays local time, as the start does
        return inAirportZone(endOfDay(flight.departureDay()), flight.arrivalAirport());
    }
    if (JsonLd::holdsType<TrainTrip>(element)) {
        const auto trip = as<TrainTrip>(element);
        return trip.arrivalTime().isValid() ? trip.arrivalTime() : endOfDay(trip.departureDay());
    }
    if (JsonLd::holdsType<BusTrip>(element)) {
        return as<BusTrip>(element).arrivalTime();
    }
    if (JsonLd::holdsType<BoatTrip>(element)) {
        return as<BoatTrip>(element).arrivalTime();
    }
    if (JsonLd::holdsType<Ticket>(element)) {
        return as<Ticket>(element).validUntil();
    }
    if (JsonLd::holdsType<ProgramMembership>(element)) {
        return as<ProgramMembership>(element).validUntil();
    }
    return {};
}

bool SortUtil::hasStartTime(const QVariant &element)
{
    if (JsonLd::holdsType<FoodEstablishmentReservation>(element)) {
        return as<FoodEstablishmentReservation>(element).startTime().isValid();
    }
    if (isReservation(element)) {
        return hasStartTime(JsonLd::valueAs<Reservation>(element).reservationFor());
    }
    if (JsonLd::holdsType<TrainTrip>(element)) {
        return as<TrainTrip>(element).departureTime().isValid();
    }
    if (JsonLd::holdsType<BusTrip>(element)) {
        return as<BusTrip>(element).departureTime().isValid();
    }
    if (JsonLd::holdsType<Flight>(element)) {
        return as<Flight>(element).departureTime().isValid();
    }
    return startDateTime(element).isValid();
}

bool SortUtil::hasEndTime(const QVariant &element)
{
    if (JsonLd::holdsType<FoodEstablishmentReservation>(element)) {
        return as<FoodEstablishmentReservation>(element).endTime().isValid();
    }
    if (JsonLd::holdsType<LodgingReservation>(element)) {
        return as<LodgingReservation>(element).checkoutTime().isValid();
    }
    if (isReservation(element)) {
        return hasEndTime(JsonLd::valueAs<Reservation>(element).reservationFor());
    }
    if (JsonLd::holdsType<TrainTrip>(element)) {
        return as<TrainTrip>(element).arrivalTime().isValid();
    }
    if (JsonLd::holdsType<Flight>(element)) {
        return as<Flight>(element).arrivalTime().isValid();
    }
    return endDateTime(element).isValid();
}

bool SortUtil::isBefore(const QVariant &lhs, const QVariant &rhs)
{
    const auto lhsStart = startDateTime(lhs);
    const auto rhsStart = startDateTime(rhs);
    if (lhsStart != rhsStart) {
        return lhsStart < rhsStart;
    }
    return isBeforeAtSameStart(lhs, rhs);
}

namespace {
using Item = std::pair<QDateTime, QVariant>; // start time, element

// The elements of a run that isBeforeAtSameStart() may relate, as one number per element: the
// same number for all lodgings, for reservations of one type whose trips may be the same (linked
// through their sameness keys), and a number of its own for everything else.
std::vector<std::size_t> relatedGroups(std::vector<Item>::iterator begin, std::size_t n)
{
    std::vector<std::size_t> parent(n);
    for (std::size_t i = 0; i < n; ++i) {
        parent[i] = i;
    }
    const auto root = [&parent](std::size_t i) {
        while (parent[i] != i) {
            i = parent[i] = parent[parent[i]];
        }
        return i;
    };
    CandidateIndex reserved;
    std::size_t firstLodging = n;
    for (std::size_t i = 0; i < n; ++i) {
        const auto &element = begin[i].second;
        if (JsonLd::holdsType<LodgingReservation>(element)) {
            // check-out times order lodgings without travellers too
            firstLodging = std::min(firstLodging, i);
            parent[root(i)] = root(firstLodging);
            continue;
        }
        if (!isReservation(element) || JsonLd::valueAs<Reservation>(element).underName().isNull()) {
            continue;
        }
        const auto trip = JsonLd::valueAs<Reservation>(element).reservationFor();
        const auto keys = SamenessKeys::ofElement(trip);
        for (const auto other : reserved.candidates(element.metaType().id(), trip.metaType(), keys)) {
            parent[root(i)] = root(std::size_t(other));
        }
        reserved.insert(qsizetype(i), element.metaType().id(), trip.metaType(), keys);
    }
    for (std::size_t i = 0; i < n; ++i) {
        parent[i] = root(i);
    }
    return parent;
}

// Orders a run of elements with equal start times. isBefore() there is not transitive (a
// reservation without traveller is unordered against all others) and may even be cyclic (lodging
// check-out dates against traveller names), so this is a topological sort: the next element is the
// first one, in input order, that no remaining element sorts before; a cycle is broken by taking
// the first remaining element. For a strict weak ordering this is a stable sort.
// Only elements of one related group are compared with each other; lodgings, all of one group, are
// ordered by check-out time through a sorted list and by traveller through their stays' keys.
void sortRun(std::vector<Item>::iterator begin, std::vector<Item>::iterator end, WorkBudget *budget)
{
    const auto n = std::size_t(std::distance(begin, end));
    if (n < 2 || (budget && budget->isSpent())) {
        return;
    }
    const auto groups = relatedGroups(begin, n);
    std::vector<std::vector<std::size_t>> members(n);
    std::vector<bool> isLodging(n, false);
    std::vector<QDateTime> ends(n);
    std::vector<std::size_t> byEnd;
    CandidateIndex stays;
    for (std::size_t i = 0; i < n; ++i) {
        const auto &element = begin[i].second;
        members[groups[i]].push_back(i);
        if (!JsonLd::holdsType<LodgingReservation>(element)) {
            continue;
        }
        isLodging[i] = true;
        ends[i] = SortUtil::endDateTime(element);
        if (ends[i].isValid()) {
            byEnd.push_back(i);
        }
        const auto res = JsonLd::valueAs<Reservation>(element);
        if (!res.underName().isNull()) {
            stays.insert(qsizetype(i), 0, res.reservationFor().metaType(), SamenessKeys::ofElement(res.reservationFor()));
        }
    }
    const auto endsEarlier = [&ends](std::size_t lhs, std::size_t rhs) { return ends[lhs] < ends[rhs]; };
    std::stable_sort(byEnd.begin(), byEnd.end(), endsEarlier);
    const auto endsAfter = [&](std::size_t i) {
        return std::upper_bound(byEnd.cbegin(), byEnd.cend(), i, endsEarlier);
    };
    // the lodgings a lodging's traveller may sort before or after
    const auto sameStay = [&](std::size_t i) {
        const auto res = JsonLd::valueAs<Reservation>(begin[i].second);
        const auto stay = res.reservationFor();
        return res.underName().isNull() ? std::vector<qsizetype>()
                                        : stays.candidates(0, stay.metaType(), SamenessKeys::ofElement(stay));
    };
    const auto beforeByTraveller = [&](std::size_t lhs, std::size_t rhs) {
        const auto endsDecide = ends[lhs].isValid() && ends[rhs].isValid() && ends[lhs] != ends[rhs];
        return lhs != rhs && !endsDecide && isBeforeByTraveller(begin[lhs].second, begin[rhs].second);
    };
    const auto before
        = [&](std::size_t lhs, std::size_t rhs) { return isBeforeAtSameStart(begin[lhs].second, begin[rhs].second); };

    // each comparison is made again on release; a run the budget cannot pay for keeps its order
    const auto pay = [budget](std::size_t comparisons) { return !budget || budget->spend(2 * qint64(comparisons)); };
    std::vector<std::size_t> predecessors(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!isLodging[i]) {
            if (!pay(members[groups[i]].size() - 1)) {
                return;
            }
            for (const auto j : members[groups[i]]) {
                predecessors[i] += (i != j && before(j, i)) ? 1 : 0;
            }
            continue;
        }
        if (ends[i].isValid()) {
            predecessors[i] += std::size_t(std::lower_bound(byEnd.cbegin(), byEnd.cend(), i, endsEarlier) - byEnd.cbegin());
        }
        const auto stays = sameStay(i);
        if (!pay(stays.size())) {
            return;
        }
        for (const auto j : stays) {
            predecessors[i] += beforeByTraveller(std::size_t(j), i) ? 1 : 0;
        }
    }

    std::set<std::size_t> free;
    for (std::size_t i = 0; i < n; ++i) {
        if (predecessors[i] == 0) {
            free.insert(i);
        }
    }
    std::vector<bool> done(n, false);
    std::vector<std::size_t> order;
    order.reserve(n);
    std::size_t firstLeft = 0;
    const auto release = [&](std::size_t i) {
        if (!done[i] && predecessors[i] > 0 && --predecessors[i] == 0) {
            free.insert(i);
        }
    };
    while (order.size() < n) {
        const auto next = free.empty() ? firstLeft : *free.begin();
        free.erase(next);
        done[next] = true;
        order.push_back(next);
        while (firstLeft < n && done[firstLeft]) {
            ++firstLeft;
        }
        if (!isLodging[next]) {
            for (const auto i : members[groups[next]]) {
                if (!done[i] && before(next, i)) {
                    release(i);
                }
            }
            continue;
        }
        if (ends[next].isValid()) {
            std::for_each(endsAfter(next), byEnd.cend(), release);
        }
        for (const auto i : sameStay(next)) {
            if (!done[std::size_t(i)] && beforeByTraveller(next, std::size_t(i))) {
                release(std::size_t(i));
            }
        }
    }

    std::vector<Item> sorted;
    sorted.reserve(n);
    for (const auto i : order) {
        sorted.push_back(std::move(begin[i]));
    }
    std::move(sorted.begin(), sorted.end(), begin);
}

void sortWithin(QList<QVariant> &elements, WorkBudget *budget)
{
    // Start times alone are a strict weak ordering and decide isBefore() wherever they differ, so a
    // stable sort by them is safe; only runs of equal start times need the full predicate.
    std::vector<Item> items;
    items.reserve(std::size_t(elements.size()));
    for (auto &e : elements) {
        items.emplace_back(SortUtil::startDateTime(e), std::move(e));
    }
    std::stable_sort(
        items.begin(), items.end(), [](const auto &lhs, const auto &rhs) { return lhs.first < rhs.first; });
    for (auto runBegin = items.begin(); runBegin != items.end();) {
        const auto runEnd
            = std::find_if(runBegin, items.end(), [&](const auto &item) { return item.first != runBegin->first; });
        sortRun(runBegin, runEnd, budget);
        runBegin = runEnd;
    }
    for (qsizetype i = 0; i < elements.size(); ++i) {
        elements[i] = std::move(items[std::size_t(i)].second);
    }
}
} // namespace

void SortUtil::sort(QList<QVariant> &elements)
{
    sortWithin(elements, nullptr);
}

void SortUtil::sort(QList<QVariant> &elements, WorkBudget &budget)
{
    sortWithin(elements, &budget);
}
