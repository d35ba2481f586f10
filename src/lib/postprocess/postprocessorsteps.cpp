/*
 * Handles elements held in QVariant during post-processing: picks the clean-up step for an
 * element's type, merges two elements, and hands a journey's booking details down to a leg. The
 * functions keep no state and tell types apart at run time, reading and writing properties by name
 * through JsonLdDocument. Merging and copying both use isCancelled() so that a cancellation is not
 * lost to the other side's status.
 */
#include "postprocess/postprocessorsteps_p.h"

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

#include <QMetaProperty>

using namespace Tavimo;
namespace Reservations = PostprocessorReservations;
namespace Places = PostprocessorPlaces;

namespace {
// Writes out only when element holds T, so calls can be chained with || on one shared variable. T
// is deduced from the step, which must take and return the same type.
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

// Whether merge() can combine the two without a type mismatch.
bool isMergeable(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.metaType() == rhs.metaType()) {
        return true;
    }
    // Types without a meta-object, such as a string against a date, give null here and count as
    // not mergeable. Either side may be the more derived one.
    const auto lhsMo = lhs.metaType().metaObject();
    const auto rhsMo = rhs.metaType().metaObject();
    return lhsMo && rhsMo && (lhsMo->inherits(rhsMo) || rhsMo->inherits(lhsMo));
}
} // namespace

// A status is never absent, so the default of the other side would win over a cancellation;
// only a confirmation modified after the cancellation undoes it.
QVariant PostprocessorSteps::mergeKeepingCancellation(const QVariant &lhs, const QVariant &rhs)
{
    auto merged = MergeUtil::merge(lhs, rhs);
    const bool lhsCancelled = isCancelled(lhs);
    // Past this point exactly one side is cancelled and the merge has lost that, which the choice
    // of sides below relies on.
    if (merged.isNull() || lhsCancelled == isCancelled(rhs) || isCancelled(merged)) {
        return merged;
    }
    const auto cancelledAt = JsonLd::valueAs<Reservation>(lhsCancelled ? lhs : rhs).modifiedTime();
    const auto confirmedAt = JsonLd::valueAs<Reservation>(lhsCancelled ? rhs : lhs).modifiedTime();
    // The confirmation must be strictly newer: cancelled at 10:00 and confirmed at 12:00 keeps the
    // merged status, while equal times or a missing one write the cancellation back.
    if (cancelledAt.isValid() && confirmedAt.isValid() && cancelledAt < confirmedAt) {
        return merged;
    }
    JsonLdDocument::writeProperty(merged, "reservationStatus", QVariant::fromValue(Reservation::ReservationCancelled));
    return merged;
}

void PostprocessorSteps::copyReservationProperties(const QVariant &journey, QVariant &leg)
{
    // Walking the base class's properties leaves out fields that only a subclass declares.
    // reservationFor is skipped because the leg keeps its own trip.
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
        // Only a cancellation passes down: a cancelled journey cancels a confirmed leg, but a
        // confirmed journey leaves a cancelled leg as it is. Testing this before the general merge
        // keeps the merge from deciding it.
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
        // A merge without a result leaves the leg's value in place instead of erasing it.
        if (!JsonLd::valueIsNull(merged)) {
            JsonLdDocument::writeProperty(leg, prop.name(), merged);
        }
    }
}

QVariant PostprocessorSteps::normalize(const QVariant &element, const QDateTime &contextDate)
{
    QVariant out;
    // Flights are handled apart because their step also needs contextDate, which does not fit the
    // one-argument signature of normalizeAs().
    if (JsonLd::holdsType<FlightReservation>(element)) {
        return QVariant::fromValue(
            PostprocessorFlights::normalizeFlightReservation(JsonLd::valueAs<FlightReservation>(element), contextDate));
    }
    // Evaluation stops at the first match, so at most one step runs and out holds its result.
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

