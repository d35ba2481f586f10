#include "postprocess/extractorpostprocessor.h"

#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "model/boatreservation.h"
#include "model/busreservation.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/localbusiness.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/programmembership.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "postprocess/mergeutil.h"
#include "postprocess/postprocessorflights.h"
#include "postprocess/postprocessorplaces.h"
#include "postprocess/postprocessorreservations.h"
#include "postprocess/sortutil.h"

#include <QMetaProperty>

#include <vector>

using namespace Tavimo;
namespace Reservations = PostprocessorReservations;
namespace Places = PostprocessorPlaces;

class Tavimo::ExtractorPostprocessorPrivate
{
public:
    QVariant normalize(const QVariant &element) const;
    void appendOrMerge(QVariant &&element);
    void foldReservedElements();
    void spreadOverLegs();
    void mergeIncidences();

    QList<QVariant> data;
    QDateTime contextDate;
    bool resultFinalized = false;
};

namespace {
template<typename T>
bool normalizeAs(const QVariant &element, QVariant &out, T (*step)(T))
{
    if (!JsonLd::holdsType<T>(element)) {
        return false;
    }
    out = QVariant::fromValue(step(JsonLd::valueAs<T>(element)));
    return true;
}

bool isCancelled(const QVariant &v)
{
    return JsonLd::holdsSubtypeOf<Reservation>(v)
        && JsonLd::valueAs<Reservation>(v).reservationStatus() == Reservation::ReservationCancelled;
}

// A status is never absent, so the default of the other side would win over a cancellation;
// only a confirmation modified after the cancellation undoes it.
QVariant mergeKeepingCancellation(const QVariant &lhs, const QVariant &rhs)
{
    auto merged = MergeUtil::merge(lhs, rhs);
    const bool lhsCancelled = isCancelled(lhs);
    if (merged.isNull() || lhsCancelled == isCancelled(rhs) || isCancelled(merged)) {
        return merged;
    }
    const auto cancelledAt = JsonLd::valueAs<Reservation>(lhsCancelled ? lhs : rhs).modifiedTime();
    const auto confirmedAt = JsonLd::valueAs<Reservation>(lhsCancelled ? rhs : lhs).modifiedTime();
    if (cancelledAt.isValid() && confirmedAt.isValid() && cancelledAt < confirmedAt) {
        return merged;
    }
    JsonLdDocument::writeProperty(merged, "reservationStatus", QVariant::fromValue(Reservation::ReservationCancelled));
    return merged;
}

// Whether merge() can combine the two without a type mismatch.
bool isMergeable(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.metaType() == rhs.metaType()) {
        return true;
    }
    const auto lhsMo = lhs.metaType().metaObject();
    const auto rhsMo = rhs.metaType().metaObject();
    return lhsMo && rhsMo && (lhsMo->inherits(rhsMo) || rhsMo->inherits(lhsMo));
}

// The reservation details of the journey @p journey copied onto one of its legs.
void copyReservationProperties(const QVariant &journey, QVariant &leg)
{
    const auto &mo = Reservation::staticMetaObject;
    for (int i = 0; i < mo.propertyCount(); ++i) {
        const auto prop = mo.property(i);
        if (!prop.isWritable() || !prop.isStored() || qstrcmp(prop.name(), "reservationFor") == 0) {
            continue;
        }
        const auto journeyValue = JsonLdDocument::readProperty(journey, prop.name());
        if (JsonLd::valueIsNull(journeyValue)) {
            continue;
        }
        const auto legValue = JsonLdDocument::readProperty(leg, prop.name());
        if (JsonLd::valueIsNull(legValue)) {
            JsonLdDocument::writeProperty(leg, prop.name(), journeyValue);
            continue;
        }
        if (qstrcmp(prop.name(), "reservationStatus") == 0) {
            if (isCancelled(journey)) {
                JsonLdDocument::writeProperty(leg, prop.name(), journeyValue);
            }
            continue;
        }
        // a person on one side and an organisation on the other do not merge: keep the leg's
        if (!isMergeable(journeyValue, legValue)) {
            continue;
        }
        const auto merged = MergeUtil::merge(journeyValue, legValue);
        if (!JsonLd::valueIsNull(merged)) {
            JsonLdDocument::writeProperty(leg, prop.name(), merged);
        }
    }
}

enum class LegKind
{
    None,
    Flight,
    TrainOrBus,
};

struct LegTimes
{
    LegKind kind = LegKind::None;
    QDateTime start;
    QDateTime end;
    bool hasStart = false;
    bool hasEnd = false;
};

LegTimes legTimes(const QVariant &element)
{
    LegTimes t;
    if (JsonLd::holdsType<FlightReservation>(element)) {
        t.kind = LegKind::Flight;
    } else if (JsonLd::holdsType<TrainReservation>(element) || JsonLd::holdsType<BusReservation>(element)) {
        t.kind = LegKind::TrainOrBus;
    } else {
        return t;
    }
    t.hasStart = SortUtil::hasStartTime(element);
    t.hasEnd = SortUtil::hasEndTime(element);
    t.start = SortUtil::startDateTime(element);
    t.end = SortUtil::endDateTime(element);
    return t;
}

// What the leg tests require of the two times before they look at places and travellers.
bool mayMatch(const QDateTime &lhs, bool lhsHasTime, const QDateTime &rhs, bool rhsHasTime)
{
    if (lhsHasTime && rhsHasTime) {
        return lhs == rhs;
    }
    return (lhsHasTime || rhsHasTime) && lhs.date() == rhs.date();
}
} // namespace

QVariant ExtractorPostprocessorPrivate::normalize(const QVariant &element) const
{
    QVariant out;
    if (JsonLd::holdsType<FlightReservation>(element)) {
        return QVariant::fromValue(
            PostprocessorFlights::normalizeFlightReservation(JsonLd::valueAs<FlightReservation>(element), contextDate));
    }
    if (normalizeAs(element, out, &Reservations::normalizeTrainReservation)
        || normalizeAs(element, out, &Reservations::normalizeLodgingReservation)
        || normalizeAs(element, out, &Reservations::normalizeFoodEstablishmentReservation)
        || normalizeAs(element, out, &Reservations::normalizeTouristAttractionVisit)
        || normalizeAs(element, out, &Reservations::normalizeBusReservation)
        || normalizeAs(element, out, &Reservations::normalizeBoatReservation)
        || normalizeAs(element, out, &Reservations::normalizeEventReservation)
        || normalizeAs(element, out, &Reservations::normalizeRentalCarReservation)
        || normalizeAs(element, out, &Reservations::normalizeTaxiReservation)
        || normalizeAs(element, out, &Places::normalizeOrganization<LodgingBusiness>)
        || normalizeAs(element, out, &Places::normalizeOrganization<FoodEstablishment>)
        || normalizeAs(element, out, &Reservations::normalizeEvent)
        || normalizeAs(element, out, &Places::normalizeOrganization<LocalBusiness>)
        || normalizeAs(element, out, &Reservations::normalizeProgramMembership)
        || normalizeAs(element, out, &Reservations::normalizeTicket)) {
        return out;
    }
    return element;
}

void ExtractorPostprocessorPrivate::appendOrMerge(QVariant &&element)
{
    for (auto &existing : data) {
        if (MergeUtil::isSame(element, existing)) {
            auto merged = mergeKeepingCancellation(existing, element);
            if (!merged.isNull()) {
                existing = std::move(merged);
            }
            return;
        }
    }
    data.push_back(std::move(element));
}

void ExtractorPostprocessorPrivate::foldReservedElements()
{
    for (qsizetype i = 0; i < data.size();) {
        const auto x = data.at(i);
        // what a reservation books is never itself a reservation
        if (JsonLd::holdsSubtypeOf<Reservation>(x)) {
            ++i;
            continue;
        }
        bool folded = false;
        for (auto &r : data) {
            const auto reserved = JsonLdDocument::readProperty(r, "reservationFor");
            if (reserved.isNull() || !MergeUtil::isSame(reserved, x)) {
                continue;
            }
            const auto merged = MergeUtil::merge(reserved, x);
            if (!merged.isNull()) {
                JsonLdDocument::writeProperty(r, "reservationFor", merged);
            }
            folded = true;
        }
        if (folded) {
            data.removeAt(i);
        } else {
            ++i;
        }
    }
}

void ExtractorPostprocessorPrivate::spreadOverLegs()
{
    // The times decide most pairs; the full test also matches the travellers, which costs far more.
    std::vector<LegTimes> times;
    times.reserve(std::size_t(data.size()));
    for (const auto &element : std::as_const(data)) {
        times.push_back(legTimes(element));
    }
    for (qsizetype j = 0; j < data.size();) {
        // a copy: writing the legs may detach the list
        const auto journey = data.at(j);
        const auto &journeyTimes = times[std::size_t(j)];
        qsizetype start = j;
        qsizetype end = j;
        for (qsizetype y = 0; journeyTimes.kind != LegKind::None && y < data.size(); ++y) {
            const auto &other = times[std::size_t(y)];
            if (y == j || other.kind != journeyTimes.kind) {
                continue;
            }
            if (mayMatch(journeyTimes.start, journeyTimes.hasStart, other.start, other.hasStart)
                && MergeUtil::isSameLegStart(journey, data.at(y))) {
                start = y;
            }
            if (mayMatch(journeyTimes.end, journeyTimes.hasEnd, other.end, other.hasEnd)
                && MergeUtil::isSameLegEnd(journey, data.at(y))) {
                end = y;
            }
        }
        if (start == j || end == j || start == end) {
            ++j;
            continue;
        }
        copyReservationProperties(journey, data[start]);
        copyReservationProperties(journey, data[end]);
        data.removeAt(j);
        times.erase(times.begin() + j);
    }
}

void ExtractorPostprocessorPrivate::mergeIncidences()
{
    for (qsizetype i = 0; i < data.size(); ++i) {
        for (qsizetype j = i + 1; j < data.size(); ++j) {
            if (MergeUtil::isSameIncidence(data.at(i), data.at(j))) {
                data[i] = MergeUtil::mergeIncidence(data.at(i), data.at(j));
                data[j] = MergeUtil::mergeIncidence(data.at(j), data.at(i));
            }
        }
    }
}

ExtractorPostprocessor::ExtractorPostprocessor()
    : d(std::make_unique<ExtractorPostprocessorPrivate>())
{ }

ExtractorPostprocessor::ExtractorPostprocessor(ExtractorPostprocessor &&other) noexcept = default;
ExtractorPostprocessor::~ExtractorPostprocessor() = default;

void ExtractorPostprocessor::process(const QList<QVariant> &elements)
{
    d->resultFinalized = false;
    d->data.reserve(d->data.size() + elements.size());
    for (const auto &element : elements) {
        d->appendOrMerge(d->normalize(element));
    }
}

QList<QVariant> ExtractorPostprocessor::result() const
{
    if (!d->resultFinalized) {
        d->foldReservedElements();
        if (d->data.size() > 2) {
            d->spreadOverLegs();
        }
        d->mergeIncidences();
        d->resultFinalized = true;
    }
    // isBefore() is no strict weak ordering: std::sort could misplace or overrun
    SortUtil::sort(d->data);
    return d->data;
}

void ExtractorPostprocessor::setContextDate(const QDateTime &dt)
{
    d->contextDate = dt;
}

void ExtractorPostprocessor::setValidationEnabled(bool validate)
{
    Q_UNUSED(validate);
}
