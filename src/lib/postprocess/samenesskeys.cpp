#include "postprocess/samenesskeys_p.h"

#include "model/boattrip.h"
#include "model/boatreservation.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishmentreservation.h"
#include "model/localbusiness.h"
#include "model/lodgingreservation.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QChar separator(0x1f);

QString dayText(QDate day)
{
    return day.isValid() ? QString::number(day.toJulianDay()) : u"-"_s;
}

// The instants a date-time can be the same moment as: its own, and for a zoned one also that of
// its clock time read as local time.
std::vector<QString> momentTexts(const QDateTime &dt)
{
    std::vector<QString> texts { QString::number(dt.toMSecsSinceEpoch()) };
    if (dt.timeSpec() != Qt::LocalTime) {
        texts.push_back(QString::number(QDateTime(dt.date(), dt.time(), Qt::LocalTime).toMSecsSinceEpoch()));
    }
    return texts;
}

void addMoments(SamenessKeys &keys, const QString &prefix, const QDateTime &dt)
{
    for (const auto &moment : momentTexts(dt)) {
        keys.add(prefix + moment);
    }
}

// Flights with one airline code are told apart by their numbers, all others by their day.
void addFlight(SamenessKeys &keys, const Flight &flight)
{
    const auto airline = flight.airline().iataCode();
    if (!airline.isEmpty() && !flight.flightNumber().isEmpty()) {
        keys.add(u"fn"_s + separator + airline + separator + flight.flightNumber());
    }
    if (flight.departureDay().isValid()) {
        keys.add(u"fd"_s + separator + dayText(flight.departureDay()), airline, airline);
    }
}

void addTrainTrip(SamenessKeys &keys, const TrainTrip &trip)
{
    // same day always; same moment when both have a departure time
    const QString day = dayText(trip.departureDay()) + separator;
    if (trip.departureTime().isValid()) {
        for (const auto &moment : momentTexts(trip.departureTime())) {
            keys.add(u"tm"_s + separator + day + moment);
        }
        keys.filed.push_back({ u"tv"_s + separator + day, {} });
        keys.probes.push_back({ u"tn"_s + separator + day, {} });
    } else {
        keys.filed.push_back({ u"tn"_s + separator + day, {} });
        keys.probes.push_back({ u"tv"_s + separator + day, {} });
        keys.probes.push_back({ u"tn"_s + separator + day, {} });
    }
}

// Names that conflict unless equal: one with a name meets the same name and the nameless, and a
// nameless one meets all.
SamenessKeys nameKeys(const QString &name)
{
    SamenessKeys keys;
    if (name.isEmpty()) {
        keys.filed.push_back({ u"-"_s, {} });
        keys.probes.push_back({ u"-"_s, {} });
        keys.probes.push_back({ u"*"_s, {} });
    } else {
        keys.add(u"="_s + name);
        keys.filed.push_back({ u"*"_s, {} });
        keys.probes.push_back({ u"-"_s, {} });
    }
    return keys;
}

// Tickets conflict on their numbers and names: those with a number meet the same number, and
// from either side those without one whose name does not conflict.
void addTicket(SamenessKeys &keys, const Ticket &ticket)
{
    const auto number = ticket.ticketNumber();
    const auto name = nameKeys(ticket.name());
    const QString numbered = u"tw"_s + separator;
    const QString unnumbered = u"to"_s + separator;
    if (!number.isEmpty()) {
        keys.add(u"tn"_s + separator + number);
    }
    for (const auto &filed : name.filed) {
        keys.filed.push_back({ (number.isEmpty() ? unnumbered : numbered) + filed.key, {} });
    }
    for (const auto &probe : name.probes) {
        keys.probes.push_back({ unnumbered + probe.key, {} });
        if (number.isEmpty()) {
            keys.probes.push_back({ numbered + probe.key, {} });
        }
    }
}

// The keys of a non-reservation value; false for a value compared with every one of its type.
bool addValue(SamenessKeys &keys, const QVariant &v)
{
    const auto type = v.metaType();
    if (type == QMetaType::fromType<Flight>()) {
        addFlight(keys, JsonLd::valueAs<Flight>(v));
    } else if (type == QMetaType::fromType<TrainTrip>()) {
        addTrainTrip(keys, JsonLd::valueAs<TrainTrip>(v));
    } else if (type == QMetaType::fromType<BusTrip>()) {
        const auto departure = JsonLd::valueAs<BusTrip>(v).departureTime();
        if (departure.isValid()) {
            addMoments(keys, u"bm"_s + separator, departure);
        }
    } else if (type == QMetaType::fromType<BoatTrip>()) {
        const auto departure = JsonLd::valueAs<BoatTrip>(v).departureTime();
        keys.add(u"ot"_s + separator + (departure.isValid() ? QString::number(departure.toMSecsSinceEpoch()) : u"-"_s));
    } else if (type == QMetaType::fromType<RentalCar>()) {
        keys.add(u"rc"_s + separator + JsonLd::valueAs<RentalCar>(v).name());
    } else if (type == QMetaType::fromType<Taxi>()) {
        keys.add(u"tx"_s + separator + JsonLd::valueAs<Taxi>(v).name());
    } else if (JsonLd::holdsSubtypeOf<LocalBusiness>(v)) {
        const auto name = JsonLd::valueAs<Organization>(v).name();
        if (!name.isEmpty()) {
            keys.add(u"lb"_s + separator + name);
        }
    } else if (type == QMetaType::fromType<Event>()) {
        const auto start = JsonLd::valueAs<Event>(v).startDate();
        if (start.isValid()) {
            addMoments(keys, u"ev"_s + separator, start);
        }
    } else if (type == QMetaType::fromType<TouristAttractionVisit>()) {
        keys.add(u"ta"_s + separator + JsonLd::valueAs<TouristAttractionVisit>(v).touristAttraction().name());
    } else if (type == QMetaType::fromType<Ticket>()) {
        addTicket(keys, JsonLd::valueAs<Ticket>(v));
    } else {
        return false;
    }
    return true;
}

// The keys of what the reservation books, or false when that is compared with everything.
bool addReservedValue(SamenessKeys &keys, const QVariant &reserved, QMetaType keyedType)
{
    if (reserved.isNull()) {
        return true;
    }
    return reserved.metaType() == keyedType && addValue(keys, reserved);
}

// What the rule of the reservation's own type requires besides compatible booking references;
// false when it requires nothing keys can express.
bool addReservationRule(SamenessKeys &keys, const QVariant &v, const Reservation &res)
{
    const auto type = v.metaType();
    if (type == QMetaType::fromType<FlightReservation>()) {
        const auto token = JsonLd::holdsSubtypeOf<Ticket>(res.reservedTicket())
            ? JsonLd::valueAs<Ticket>(res.reservedTicket()).ticketToken()
            : QString();
        if (!token.isEmpty()) {
            keys.add(u"tk"_s + separator + token);
        }
        return addReservedValue(keys, res.reservationFor(), QMetaType::fromType<Flight>());
    }
    if (type == QMetaType::fromType<TrainReservation>() || type == QMetaType::fromType<BusReservation>()) {
        const auto reservedType = res.reservationFor().metaType();
        return (reservedType == QMetaType::fromType<TrainTrip>() || reservedType == QMetaType::fromType<BusTrip>())
            ? addReservedValue(keys, res.reservationFor(), reservedType)
            : res.reservationFor().isNull();
    }
    if (type == QMetaType::fromType<LodgingReservation>()) {
        keys.add(u"ci"_s + separator + dayText(JsonLd::valueAs<LodgingReservation>(v).checkinTime().date()));
        return true;
    }
    if (type == QMetaType::fromType<BoatReservation>() || type == QMetaType::fromType<RentalCarReservation>()
        || type == QMetaType::fromType<TaxiReservation>() || type == QMetaType::fromType<FoodEstablishmentReservation>()
        || type == QMetaType::fromType<EventReservation>()) {
        // these rules want the very same reference, an empty one included
        keys.add(u"rx"_s + separator + res.reservationNumber());
        return true;
    }
    return false;
}

// Two booking references conflict unless equal, and a cancellation needs the same one on both
// sides: the rule keys are filed apart for elements with and without a reference, and those with
// one meet only those with the same or none.
SamenessKeys reservationKeys(const QVariant &v)
{
    const auto res = JsonLd::valueAs<Reservation>(v);
    SamenessKeys rule;
    const auto ruleKeyed = addReservationRule(rule, v, res);
    const auto number = res.reservationNumber();

    SamenessKeys keys;
    const QString withNumber = u"n"_s + separator;
    const QString withoutNumber = u"e"_s + separator;
    if (!number.isEmpty()) {
        keys.add(u"r"_s + separator + number);
        if (ruleKeyed) {
            for (const auto &filed : rule.filed) {
                keys.filed.push_back({ withNumber + filed.key, filed.tag });
            }
            for (const auto &probe : rule.probes) {
                keys.probes.push_back({ withoutNumber + probe.key, probe.exclude });
            }
        } else {
            keys.filed.push_back({ withNumber + u'*', {} });
            keys.probes.push_back({ u"e"_s, {} });
        }
        return keys;
    }
    keys.filed.push_back({ u"e"_s, {} });
    if (!ruleKeyed) {
        keys.wildcard = true;
        return keys;
    }
    for (const auto &filed : rule.filed) {
        keys.filed.push_back({ withoutNumber + filed.key, filed.tag });
    }
    for (const auto &probe : rule.probes) {
        keys.probes.push_back({ withoutNumber + probe.key, probe.exclude });
        keys.probes.push_back({ withNumber + probe.key, probe.exclude });
    }
    keys.probes.push_back({ withNumber + u'*', {} });
    return keys;
}

bool isGadget(const QVariant &v)
{
    return !v.isNull() && (v.metaType().flags() & QMetaType::IsGadget) && v.metaType().metaObject();
}
} // namespace

void SamenessKeys::add(const QString &key, const QString &tag, const QString &exclude)
{
    filed.push_back({ key, tag });
    probes.push_back({ key, exclude });
}

SamenessKeys SamenessKeys::ofElement(const QVariant &value)
{
    SamenessKeys keys;
    if (!isGadget(value)) {
        keys.never = true;
        return keys;
    }
    if (JsonLd::holdsSubtypeOf<Reservation>(value)) {
        return reservationKeys(value);
    }
    keys.wildcard = !addValue(keys, value);
    return keys;
}

SamenessKeys SamenessKeys::ofIncidence(const QVariant &value)
{
    SamenessKeys keys;
    if (!isGadget(value) || !JsonLd::holdsSubtypeOf<Reservation>(value)) {
        keys.never = true;
        return keys;
    }
    const auto res = JsonLd::valueAs<Reservation>(value);
    if (JsonLd::holdsType<LodgingReservation>(value)) {
        // a cancellation of the stay by its reference, else the same stay on the same check-in day
        if (!res.reservationNumber().isEmpty()) {
            keys.add(u"r"_s + separator + res.reservationNumber());
        }
        const auto stay = ofElement(res.reservationFor());
        if (stay.never) {
            return keys;
        }
        const QString day
            = u"ci"_s + separator + dayText(JsonLd::valueAs<LodgingReservation>(value).checkinTime().date()) + separator;
        keys.filed.push_back({ day + u"all"_s, {} });
        if (stay.wildcard) {
            keys.filed.push_back({ day + u'*', {} });
            keys.probes.push_back({ day + u"all"_s, {} });
            return keys;
        }
        for (const auto &filed : stay.filed) {
            keys.filed.push_back({ day + filed.key, filed.tag });
        }
        for (const auto &probe : stay.probes) {
            keys.probes.push_back({ day + probe.key, probe.exclude });
        }
        keys.probes.push_back({ day + u'*', {} });
        return keys;
    }
    return ofElement(res.reservationFor());
}
