/*
 * Judges an extracted element by walking up the class chain of its meta object and applying the
 * table row found for a class on the way, so a derived value must satisfy its own rule and those
 * of its bases. The public class first matches the top-level type against the accepted list, then
 * hands the element to the private class. The rule for reservations calls back into the same check
 * for what is booked, which makes the judgement recursive. Both settings live in the private
 * object and are read while checking.
 */
#include "postprocess/extractorvalidator.h"

#include "engine/logging.h"
#include "model/boattrip.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/flight.h"
#include "model/foodestablishmentreservation.h"
#include "model/localbusiness.h"
#include "model/lodgingreservation.h"
#include "model/programmembership.h"
#include "model/reservation.h"
#include "model/ticket.h"
#include "model/traintrip.h"

#include <QMetaObject>
#include <QVariant>

#include <algorithm>

namespace Tavimo {
class ExtractorValidatorPrivate
{
public:
    bool isComplete(const QVariant &value) const;
    bool isCompleteReservation(const Reservation &res) const;

    std::vector<const QMetaObject *> acceptedTypes;
    bool onlyComplete = true;
};
} // namespace Tavimo

using namespace Tavimo;

namespace {
// Only gadgets are value types of the data model; a QObject pointer has a meta
// object too, but nothing to validate.
const QMetaObject *gadgetMetaObject(const QVariant &v)
{
    // An empty variant has no gadget flag and gives null here, so isComplete() rejects it; this is
    // how a reservation without a booked item fails.
    const auto mt = v.metaType();
    return (mt.flags() & QMetaType::IsGadget) ? mt.metaObject() : nullptr;
}

bool hasName(const Place &place)
{
    return !place.name().isEmpty();
}

// The day is enough: a flight without a departure time passes, and either an IATA code or a name
// identifies an airport.
bool isCompleteFlight(const ExtractorValidatorPrivate &, const Flight &flight)
{
    const auto hasCodeOrName = [](const Airport &airport) { return !airport.iataCode().isEmpty() || hasName(airport); };
    return flight.departureDay().isValid() && hasCodeOrName(flight.departureAirport())
        && hasCodeOrName(flight.arrivalAirport());
}

bool isCompleteTrainTrip(const ExtractorValidatorPrivate &, const TrainTrip &trip)
{
    return hasName(trip.departureStation()) && hasName(trip.arrivalStation()) && trip.departureDay().isValid();
}

bool isCompleteBusTrip(const ExtractorValidatorPrivate &, const BusTrip &trip)
{
    return hasName(trip.departureBusStop()) && hasName(trip.arrivalBusStop()) && trip.departureTime().isValid();
}

bool isCompleteBoatTrip(const ExtractorValidatorPrivate &, const BoatTrip &trip)
{
    return hasName(trip.departureBoatTerminal()) && hasName(trip.arrivalBoatTerminal())
        && trip.departureTime().isValid();
}

bool isCompleteEvent(const ExtractorValidatorPrivate &, const Event &event)
{
    return !event.name().isEmpty() && event.startDate().isValid();
}

bool isCompleteLocalBusiness(const ExtractorValidatorPrivate &, const LocalBusiness &business)
{
    return !business.name().isEmpty();
}

bool isCompleteFoodReservation(const ExtractorValidatorPrivate &, const FoodEstablishmentReservation &res)
{
    return res.startTime().isValid();
}

// Equal check-in and check-out times pass, a reversed pair does not. The Reservation row is
// applied afterwards, so the lodging itself must be complete too.
bool isCompleteLodgingReservation(const ExtractorValidatorPrivate &, const LodgingReservation &res)
{
    return res.checkinTime().isValid() && res.checkoutTime().isValid() && res.checkinTime() <= res.checkoutTime();
}

bool isCompleteReservation(const ExtractorValidatorPrivate &d, const Reservation &res)
{
    return d.isCompleteReservation(res);
}

bool isCompleteProgramMembership(const ExtractorValidatorPrivate &, const ProgramMembership &membership)
{
    return (!membership.membershipNumber().isEmpty() || !membership.token().isEmpty())
        && !membership.programName().isEmpty();
}

bool isCompleteTicket(const ExtractorValidatorPrivate &, const Ticket &ticket)
{
    return !ticket.ticketToken().isEmpty() && !ticket.name().isEmpty();
}

// Pairs a class with its test behind one signature, so that tests for different types fit in one
// table. The address of the meta object serves as the identity of the class.
struct Rule
{
    const QMetaObject *metaObject;
    bool (*test)(const ExtractorValidatorPrivate &, const QVariant &);
};

// Test is a template argument, so the lambda captures nothing and converts to the plain function
// pointer that Rule holds. The value is read as T, which may be a base of the type it holds.
template<typename T, bool (*Test)(const ExtractorValidatorPrivate &, const T &)>
constexpr Rule rule()
{
    return { &T::staticMetaObject,
        [](const ExtractorValidatorPrivate &d, const QVariant &v) { return Test(d, JsonLd::valueAs<T>(v)); } };
}

// One row per class: a value meets its own class's row first, then those of its bases.
constexpr Rule rules[] = {
    rule<Flight, isCompleteFlight>(),
    rule<TrainTrip, isCompleteTrainTrip>(),
    rule<BusTrip, isCompleteBusTrip>(),
    rule<BoatTrip, isCompleteBoatTrip>(),
    rule<Event, isCompleteEvent>(),
    rule<LocalBusiness, isCompleteLocalBusiness>(),
    rule<FoodEstablishmentReservation, isCompleteFoodReservation>(),
    rule<LodgingReservation, isCompleteLodgingReservation>(),
    rule<Reservation, isCompleteReservation>(),
    rule<ProgramMembership, isCompleteProgramMembership>(),
    rule<Ticket, isCompleteTicket>(),
};
} // namespace

// A class without a row adds no condition, and a gadget with no row in its whole chain is
// complete. The first failing row ends the walk.
bool ExtractorValidatorPrivate::isComplete(const QVariant &value) const
{
    const auto mo = gadgetMetaObject(value);
    if (!mo) {
        qCDebug(Tavimo::validatorLogCategory) << "Element discarded due to non-gadget type:" << value.typeName();
        return false;
    }
    for (auto cls = mo; cls; cls = cls->superClass()) {
        const auto it
            = std::find_if(std::begin(rules), std::end(rules), [cls](const Rule &r) { return r.metaObject == cls; });
        if (it != std::end(rules) && !it->test(*this, value)) {
            return false;
        }
    }
    return true;
}

// Without the cancellation branch a null reservationFor would fail in isComplete(). Because the
// walk starts at the derived class, a lodging or food reservation must have passed the row with
// its times before it gets here, even when cancelled.
bool ExtractorValidatorPrivate::isCompleteReservation(const Reservation &res) const
{
    // A cancellation names the booking it cancels, not necessarily what was booked.
    if (!onlyComplete && res.reservationFor().isNull() && res.modifiedTime().isValid()
        && !res.reservationNumber().isEmpty() && res.reservationStatus() == Reservation::ReservationCancelled) {
        return true;
    }
    if (isComplete(res.reservationFor())) {
        return true;
    }
    qCDebug(Tavimo::validatorLogCategory)
        << "Reservation element discarded due to rejected reservationFor property:" << res.reservationFor().typeName();
    return false;
}

ExtractorValidator::ExtractorValidator()
    : d(std::make_unique<ExtractorValidatorPrivate>())
{ }

// Defaulted here, where the private class is complete, because unique_ptr needs that to delete it.
// A moved-from validator holds no private object and may just be destroyed or assigned to.
ExtractorValidator::ExtractorValidator(ExtractorValidator &&other) noexcept = default;
ExtractorValidator &ExtractorValidator::operator=(ExtractorValidator &&other) noexcept = default;
ExtractorValidator::~ExtractorValidator() = default;

// Replaces the earlier list. The pointers are compared by address and must stay valid while the
// validator uses them; static meta objects do.
void ExtractorValidator::setAcceptedTypes(std::vector<const QMetaObject *> &&types)
{
    d->acceptedTypes = std::move(types);
}

void ExtractorValidator::setAcceptOnlyCompleteElements(bool onlyComplete)
{
    d->onlyComplete = onlyComplete;
}

bool ExtractorValidator::isValidElement(const QVariant &element) const
{
    if (!d->acceptedTypes.empty()) {
        bool accepted = false;
        if (const auto mo = gadgetMetaObject(element)) {
            // Walking up from the element's class lets a listed base admit its derived classes:
            // with Reservation listed, a LodgingReservation is accepted on the way up.
            for (auto cls = mo; cls && !accepted; cls = cls->superClass()) {
                accepted = std::find(d->acceptedTypes.begin(), d->acceptedTypes.end(), cls) != d->acceptedTypes.end();
            }
        } else {
            qCDebug(Tavimo::validatorLogCategory)
                << "Element discarded due to non-gadget top-level type:" << element.typeName();
        }
        if (!accepted) {
            qCDebug(Tavimo::validatorLogCategory)
                << "Element discarded due to unsupported top-level type:" << element.typeName();
            return false;
        }
    }
    return d->isComplete(element);
}
