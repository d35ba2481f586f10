/*
 * Converts decoded FCB ticket data of three versions into train reservations, trips and
 * memberships, and answers single questions such as name, price or validity. The versions have
 * separate but similarly shaped types, so each rule is a template in the unnamed namespace,
 * reached either by visiting the ticket data variant or by matching the type held in a QVariant.
 * Readers append to the caller's result list and add no train reservation whose trip fails
 * validation. Relative times in the documents are resolved against the issuing time, which is
 * therefore fetched first.
 */
#include "uper/fcb/fcbconverter.h"
#include "uper/fcb/fcbutil.h"

#include "engine/logging.h"
#include "model/postaladdress.h"
#include "model/seat.h"
#include "model/trainstation.h"
#include "postprocess/extractorvalidator.h"

#include <QStringList>

#include <cmath>
#include <tuple>
#include <type_traits>
#include <utility>

using namespace Tavimo;

namespace {

// The document types of one FCB version; each rule below is written once over these.
template<typename Ticket, typename Reservation, typename OpenTicket, typename Pass, typename CustomerCard,
    typename TrainLink>
struct VersionTypes
{
    using TicketData = Ticket;
    using ReservationData = Reservation;
    using OpenTicketData = OpenTicket;
    using PassData = Pass;
    using CustomerCardData = CustomerCard;
    using TrainLinkType = TrainLink;
};

// Each expansion bundles the types of one version namespace. The resulting tuple drives every
// lookup by document kind below, so a version absent from it is not recognised in a QVariant.
#define FCB_VERSION_TYPES(V)                                                                                           \
    VersionTypes<Fcb::V::UicRailTicketData, Fcb::V::ReservationData, Fcb::V::OpenTicketData, Fcb::V::PassData,         \
        Fcb::V::CustomerCardData, Fcb::V::TrainLinkType>
using Versions = std::tuple<FCB_VERSION_TYPES(v13), FCB_VERSION_TYPES(v2), FCB_VERSION_TYPES(v3)>;
#undef FCB_VERSION_TYPES

// These aliases turn a member type into a template over the version, which is the form the Kind
// parameters below accept.
template<typename V>
using ReservationOf = typename V::ReservationData;
template<typename V>
using OpenTicketOf = typename V::OpenTicketData;
template<typename V>
using PassOf = typename V::PassData;
template<typename V>
using CustomerCardOf = typename V::CustomerCardData;
template<typename V>
using TrainLinkOf = typename V::TrainLinkType;

// Whether T is the Kind type of any version.
template<template<typename> class Kind, typename T, typename Vs = Versions>
struct IsKind;
// The fold compares T with the Kind type of each version in turn. With ReservationOf it is true
// for the reservation type of v13, v2 or v3 and false for everything else.
template<template<typename> class Kind, typename T, typename... Vs>
struct IsKind<Kind, T, std::tuple<Vs...>> : std::bool_constant<(std::is_same_v<T, Kind<Vs>> || ...)>
{
};
// Decaying first lets callers pass the const reference types that decltype gives inside generic
// lambdas.
template<template<typename> class Kind, typename T>
constexpr bool isKind = IsKind<Kind, std::decay_t<T>>::value;

// Calls f with the Kind document of any version held in the variant; false when it holds none.
template<template<typename> class Kind, typename F, typename... Vs>
bool withDocumentIn(const QVariant &document, F &f, std::tuple<Vs...> *)
{
    // The pointer argument only carries a type; it is null and is not dereferenced.
    const auto tryOne = [&](auto *tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The exact type match is what permits the cast of constData() below. Nothing is
        // converted, so a variant holding a related type does not match.
        if (document.metaType() != QMetaType::fromType<T>()) {
            return false;
        }
        f(*static_cast<const T *>(document.constData()));
        return true;
    };
    // The fold stops at the first match, so f runs at most once.
    return (tryOne(static_cast<Kind<Vs> *>(nullptr)) || ...);
}
template<template<typename> class Kind, typename F>
bool withDocument(const QVariant &document, F &&f)
{
    return withDocumentIn<Kind>(document, f, static_cast<Versions *>(nullptr));
}

// Kinds that have a reference, a class code and a price. The rules below use this to read those
// members only where they exist.
template<typename D>
constexpr bool isPriced = isKind<ReservationOf, D> || isKind<OpenTicketOf, D> || isKind<PassOf, D>;

// These overloads define what counts as a result for firstDocumentHit: a non-empty string or a
// valid time. A rule with another result type needs its own overload.
bool isHit(const QString &s)
{
    return !s.isEmpty();
}
bool isHit(const QDateTime &dt)
{
    return dt.isValid();
}

// The first hit of rule over the transport documents, in list order.
template<typename R, typename Rule>
R firstDocumentHit(const Fcb::UicRailTicketData &ticketData, const Rule &rule)
{
    // The outer visit selects the version, the inner one the document kind. Both lambdas name R as
    // return type because std::visit needs the same type from every alternative.
    return std::visit(
        [&](const auto &t) -> R {
            for (const auto &doc : t.transportDocument) {
                auto r = std::visit([&](const auto &d) -> R { return rule(d); }, doc.ticket);
                // A rule returns an empty value for kinds it does not handle, and the search then
                // moves on to the next document.
                if (isHit(r)) {
                    return r;
                }
            }
            // The default value of R fails isHit, so callers can tell that no document matched.
            return {};
        },
        ticketData);
}

// The text reference wins over the numeric one. The presence test keeps an absent number from
// being printed as if it were a reference; with neither form the result is empty.
template<typename D>
QString reference(const D &doc)
{
    if (!doc.referenceIA5.isEmpty()) {
        return QString::fromLatin1(doc.referenceIA5);
    }
    if (doc.referenceNumIsSet()) {
        return QString::number(doc.referenceNum);
    }
    return {};
}

// Looks at the first tariff alone: if that one has no description, a description on a later tariff
// is not used.
template<typename D>
QString firstTariffDescription(const D &doc)
{
    if (!doc.tariffs.isEmpty() && !doc.tariffs.constFirst().tariffDesc.isEmpty()) {
        return doc.tariffs.constFirst().tariffDesc;
    }
    return {};
}

// Here the number wins over the text, the reverse of reference(). Without either the text is
// empty, and so is the result.
template<typename D>
QString trainNumber(const D &doc)
{
    return doc.trainNumIsSet() ? QString::number(doc.trainNum) : QString::fromUtf8(doc.trainIA5);
}

// currencyFract is the count of decimal places: with 2 the divisor is 100, and a stored price of
// 1250 becomes 12.5. The divisor is a double, so dividing an integer price by it keeps the
// fraction.
double priceDivisor(int currencyFract)
{
    return std::pow(10.0, currencyFract);
}

// Fills up to four digits and does not shorten: 80 becomes "0080", 1080 stays as it is.
QString paddedCode(int code)
{
    return QString::number(code).rightJustified(4, QLatin1Char('0'));
}

template<typename Table>
QString stationIdentifier(Table table, int number, bool hasNumber, const QByteArray &code)
{
    // Only the two UIC tables lead to a UIC station identifier. Codes of other tables are logged
    // and passed on as plain number or text, with the flag telling whether the number was present
    // at all.
    if (table == Table::stationUIC || table == Table::stationUICReservation) {
        return Fcb::uicStationIdentifier(number, code);
    }
    qCWarning(logCategory) << "Unhandled station code table:" << table;
    return Fcb::numberOrText(hasNumber, number, code);
}

// The table is a separate argument because train links and return descriptions are read with the
// table of the open ticket that contains them.
template<typename Table, typename D>
QString fromIdentifier(Table table, const D &doc)
{
    return stationIdentifier(table, doc.fromStationNum, doc.fromStationNumIsSet(), doc.fromStationIA5);
}

template<typename Table, typename D>
QString toIdentifier(Table table, const D &doc)
{
    return stationIdentifier(table, doc.toStationNum, doc.toStationNumIsSet(), doc.toStationIA5);
}

template<typename Table, typename D>
TrainStation departureStationOf(Table table, const D &doc)
{
    TrainStation station;
    station.setName(doc.fromStationNameUTF8);
    station.setIdentifier(fromIdentifier(table, doc));
    // This has to come after setIdentifier(), since it inspects the identifier and may clear it
    // again.
    FcbConverter::dropGermanStationIdentifier(station);
    return station;
}

template<typename Table, typename D>
TrainStation arrivalStationOf(Table table, const D &doc)
{
    TrainStation station;
    station.setName(doc.toStationNameUTF8);
    station.setIdentifier(toIdentifier(table, doc));
    FcbConverter::dropGermanStationIdentifier(station);
    return station;
}

// Takes the first card of the first tariff that has one and ignores the rest. Its name is set even
// when the card has no number; if no tariff has a card, the membership stays empty.
template<typename Tariffs>
ProgramMembership programMembership(const Tariffs &tariffs)
{
    ProgramMembership membership;
    for (const auto &tariff : tariffs) {
        if (tariff.reductionCard.isEmpty()) {
            continue;
        }
        const auto &card = tariff.reductionCard.constFirst();
        membership.setProgramName(card.cardName);
        if (card.cardIdNumIsSet()) {
            membership.setMembershipNumber(QString::number(card.cardIdNum));
        } else if (card.cardIdIA5IsSet()) {
            membership.setMembershipNumber(QString::fromUtf8(card.cardIdIA5));
        }
        break;
    }
    return membership;
}

// Accepts TrainTrip elements alone, so the checks below decide about the trip before it is wrapped
// in a reservation.
ExtractorValidator tripValidator()
{
    ExtractorValidator validator;
    validator.setAcceptedTypes({ &TrainTrip::staticMetaObject });
    return validator;
}

// The issuer, or the caller's ticket issuer when the data names none.
Organization provider(const Fcb::UicRailTicketData &ticketData, const Ticket &ticket)
{
    auto org = FcbConverter::issuer(ticketData);
    // The fallback applies only when both parts are missing; an issuer known by name alone is
    // kept.
    if (org.identifier().isEmpty() && org.name().isEmpty()) {
        return ticket.issuedBy();
    }
    return org;
}

// Prefers the number found in the ticket data and falls back to the caller's ticket number.
// Callers pass the original ticket, not the copy whose number they replace with the document
// reference.
QString reservationNumber(const Fcb::UicRailTicketData &ticketData, const Ticket &ticket)
{
    auto number = FcbConverter::pnr(ticketData);
    return number.isEmpty() ? ticket.ticketNumber() : number;
}

// Total price and currency of a document on the ticket.
template<typename D>
void setPrice(Reservation &res, const D &doc, const Fcb::UicRailTicketData &ticketData)
{
    std::visit(
        [&](const auto &t) {
            // The currency is set even without a price, so a reservation can carry a currency and
            // no total.
            if (doc.priceIsSet()) {
                res.setTotalPrice(doc.price / priceDivisor(t.issuingDetail.currencyFract));
            }
            res.setPriceCurrency(QString::fromUtf8(t.issuingDetail.currency));
        },
        ticketData);
}

// Turns one region into a reservation if it is a train link. The link inherits everything from the
// given trip and reservation and overrides what it states itself. True means that exactly one
// entry was appended to result; false means result is unchanged.
template<typename Table>
bool regionalValidity(const ExtractorValidator &validator, const auto &region, Table table,
    const QDateTime &issuingDateTime, const TrainReservation &reservation, const TrainTrip &trip, QVariantList &result)
{
    return std::visit(
        [&](const auto &value) {
            using T = std::decay_t<decltype(value)>;
            // The test must be made at compile time, because the other region types need not have
            // the members used in the second branch.
            if constexpr (!isKind<TrainLinkOf, T>) {
                return false;
            } else {
                // Working on a copy lets every link start from the document's own stations. A link
                // that names only its departure station keeps the arrival station of the whole
                // ticket.
                auto linkTrip = trip;
                if (value.fromStationNameUTF8IsSet()) {
                    linkTrip.setDepartureStation(departureStationOf(table, value));
                }
                if (value.toStationNameUTF8IsSet()) {
                    linkTrip.setArrivalStation(arrivalStationOf(table, value));
                }
                // The inherited day is the start of the ticket's validity, not the day of this
                // train, so it is removed before the link's own departure time is set.
                linkTrip.setDepartureDay({});
                linkTrip.setDepartureTime(value.departureDateTime(issuingDateTime));
                linkTrip.setTrainNumber(trainNumber(value));
                if (!validator.isValidElement(QVariant::fromValue(linkTrip))) {
                    return false;
                }
                // Each link gets its own copy, with the same price, traveller and seat class but a
                // different trip.
                auto res = reservation;
                res.setReservationFor(QVariant::fromValue(linkTrip));
                result.push_back(QVariant::fromValue(res));
                return true;
            }
        },
        region.value);
}

// Calls readRegionalValidity for every element (all of them, also after a success).
template<typename Table>
bool regionalValidities(const ExtractorValidator &validator, const auto &regions, Table table,
    const QDateTime &issuingDateTime, const TrainReservation &reservation, const TrainTrip &trip, QVariantList &result)
{
    bool found = false;
    for (const auto &region : regions) {
        // Unlike ||, this operator evaluates its right side every time. Short-circuiting would
        // drop all train links after the first valid one.
        found |= regionalValidity(validator, region, table, issuingDateTime, reservation, trip, result);
    }
    return found;
}

// Yields one reservation for each valid train link of the outward journey. If there is none, a
// single reservation for the whole route takes its place, provided that trip validates. Train
// links of an included return journey are added after these.
template<typename D>
void readOpenTicketDocument(
    const D &doc, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    const auto issuing = FcbConverter::issuingDateTime(ticketData);

    Seat seat;
    seat.setSeatingType(Fcb::classCodeToString(doc.classCode));
    // The changes go to a copy, as the caller's ticket is still needed for its number and its
    // issuer.
    auto reservedTicket = ticket;
    reservedTicket.setTicketedSeat(seat);
    reservedTicket.setTicketNumber(reference(doc));
    // The issuer is reported as the provider of the trip instead, with the caller's issuer as
    // fallback.
    reservedTicket.setIssuedBy({});

    TrainReservation res;
    res.setReservationNumber(reservationNumber(ticketData, ticket));
    res.setReservedTicket(QVariant::fromValue(reservedTicket));
    res.setUnderName(QVariant::fromValue(FcbConverter::person(ticketData)));
    res.setProgramMembershipUsed(programMembership(doc.tariffs));
    setPrice(res, doc, ticketData);

    TrainTrip trip;
    trip.setProvider(provider(ticketData, ticket));
    trip.setDepartureStation(departureStationOf(doc.stationCodeTable, doc));
    trip.setArrivalStation(arrivalStationOf(doc.stationCodeTable, doc));
    // Only the date is taken over: the start of validity says on which day travel may begin, not
    // when a train leaves.
    trip.setDepartureDay(doc.validFrom(issuing).date());

    const auto validator = tripValidator();
    // The order of the operands matters. The train links are read first and append to result; the
    // whole route is considered only when they produced nothing.
    if (!regionalValidities(validator, doc.validRegion, doc.stationCodeTable, issuing, res, trip, result)
        && validator.isValidElement(QVariant::fromValue(trip))) {
        res.setReservationFor(QVariant::fromValue(trip));
        result.push_back(QVariant::fromValue(res));
    }

    if (!doc.returnIncluded) {
        return;
    }
    // the return trip alone has no day, so only its train links can yield a reservation
    const auto &ret = doc.returnDescription;
    TrainTrip returnTrip;
    returnTrip.setProvider(trip.provider());
    returnTrip.setDepartureStation(departureStationOf(doc.stationCodeTable, ret));
    returnTrip.setArrivalStation(arrivalStationOf(doc.stationCodeTable, ret));
    // At this point res may already hold the outward trip from the fallback above. That does no
    // harm, because regionalValidity() sets the link's trip on its own copy. The return value is
    // not needed, as there is no fallback for the return journey.
    regionalValidities(validator, ret.validReturnRegion, doc.stationCodeTable, issuing, res, returnTrip, result);
}

// Yields at most one reservation, for the one train the document names. Unlike an open ticket it
// has definite departure and arrival times, so no train links are searched.
template<typename D>
void readReservationDocument(
    const D &doc, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    const auto issuing = FcbConverter::issuingDateTime(ticketData);

    TrainTrip trip;
    trip.setProvider(provider(ticketData, ticket));
    auto reservedTicket = ticket;
    reservedTicket.setIssuedBy({});
    trip.setDepartureStation(departureStationOf(doc.stationCodeTable, doc));
    trip.setArrivalStation(arrivalStationOf(doc.stationCodeTable, doc));
    trip.setDepartureTime(doc.departureDateTime(issuing));
    trip.setArrivalTime(doc.arrivalDateTime(issuing));
    // A brand "ICE" with train number 123 gives "ICE 123".
    trip.setTrainNumber(doc.serviceBrandAbrUTF8 + QLatin1Char(' ') + trainNumber(doc));

    Seat seat;
    seat.setSeatingType(Fcb::classCodeToString(doc.classCode));
    if (doc.placesIsSet()) {
        seat.setSeatSection(QString::fromUtf8(doc.places.coach));
        QStringList places;
        // Text places come before numeric ones whatever their order in the seat plan: "12A" with
        // the numbers 14 and 15 gives "12A, 14, 15".
        for (const auto &place : doc.places.placeIA5) {
            places.push_back(QString::fromUtf8(place));
        }
        for (const auto place : doc.places.placeNum) {
            places.push_back(QString::number(place));
        }
        seat.setSeatNumber(places.join(QLatin1String(", ")));
    }
    // The seat is stored even without places, since it still carries the class.
    reservedTicket.setTicketedSeat(seat);

    TrainReservation res;
    res.setReservationNumber(reservationNumber(ticketData, ticket));
    reservedTicket.setTicketNumber(reference(doc));
    res.setUnderName(QVariant::fromValue(FcbConverter::person(ticketData)));
    res.setProgramMembershipUsed(programMembership(doc.tariffs));
    setPrice(res, doc, ticketData);

    // An invalid trip ends the conversion here, before anything has been appended to result.
    if (!tripValidator().isValidElement(QVariant::fromValue(trip))) {
        return;
    }
    res.setReservationFor(QVariant::fromValue(trip));
    // QVariant::fromValue() stores a copy, so the ticket has to be complete by now; seat and
    // number set later would not reach the reservation.
    res.setReservedTicket(QVariant::fromValue(reservedTicket));
    result.push_back(QVariant::fromValue(res));
}

// Yields a membership rather than a reservation, and appends it without a validity check, even
// when the card has neither number nor dates.
template<typename D>
void readCustomerCardDocument(
    const D &card, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    ProgramMembership membership;
    membership.setMembershipNumber(
        card.cardIdNumIsSet() ? QString::number(card.cardIdNum) : QString::fromUtf8(card.cardIdIA5));
    membership.setProgramName(card.cardTypeDescr);
    membership.setMember(FcbConverter::person(ticketData));
    // An invalid date becomes a null time, which leaves that end of the period open instead of
    // setting a made-up one.
    const auto startOf = [](const QDate &date) { return date.isValid() ? date.startOfDay() : QDateTime(); };
    membership.setValidFrom(startOf(card.validFrom()));
    // the card's last day at its start, not its end
    membership.setValidUntil(startOf(card.validUntil()));
    membership.setToken(ticket.ticketToken());
    result.push_back(QVariant::fromValue(membership));
}

} // namespace

// Takes the first document with any usable text. Within a document the tariff description comes
// first, then the pass description for passes, then the general info text. A document that has
// none of them leaves the choice to the next one.
QString FcbConverter::ticketName(const Fcb::UicRailTicketData &ticketData)
{
    return firstDocumentHit<QString>(ticketData, [](const auto &doc) -> QString {
        using D = std::decay_t<decltype(doc)>;
        if constexpr (isKind<ReservationOf, D> || isKind<OpenTicketOf, D>) {
            const auto desc = firstTariffDescription(doc);
            return desc.isEmpty() ? doc.infoText : desc;
        } else if constexpr (isKind<PassOf, D>) {
            const auto desc = firstTariffDescription(doc);
            if (!desc.isEmpty()) {
                return desc;
            }
            return doc.passDescription.isEmpty() ? doc.infoText : doc.passDescription;
        } else {
            // Other kinds give no name, so a customer card listed first does not end the search.
            return {};
        }
    });
}

// The issuer's own number covers the whole ticket and therefore wins. Without it, the first
// reservation, open ticket or pass that has a reference supplies the number.
QString FcbConverter::pnr(const Fcb::UicRailTicketData &ticketData)
{
    const auto issuerPnr = std::visit([](const auto &t) { return t.issuingDetail.issuerPNR; }, ticketData);
    if (!issuerPnr.isEmpty()) {
        return QString::fromLatin1(issuerPnr);
    }
    return firstDocumentHit<QString>(ticketData, [](const auto &doc) -> QString {
        if constexpr (isPriced<std::decay_t<decltype(doc)>>) {
            return reference(doc);
        } else {
            return {};
        }
    });
}

// A class code that maps to an empty text counts as no answer, and the next document is asked.
QString FcbConverter::seatingType(const Fcb::UicRailTicketData &ticketData)
{
    return firstDocumentHit<QString>(ticketData, [](const auto &doc) -> QString {
        if constexpr (isPriced<std::decay_t<decltype(doc)>>) {
            return Fcb::classCodeToString(doc.classCode);
        } else {
            return {};
        }
    });
}

// Tries the issuer first and the security provider second, each as a number before its text form.
// Only numbers are padded: issuer 80 gives "0080", while a text code is returned unchanged. With
// none of the four present the result is empty.
QString FcbConverter::carrierId(const Fcb::UicRailTicketData &ticketData)
{
    return std::visit(
        [](const auto &t) -> QString {
            const auto &issuing = t.issuingDetail;
            if (issuing.issuerNumIsSet()) {
                return paddedCode(issuing.issuerNum);
            }
            if (issuing.issuerIA5IsSet()) {
                return QString::fromLatin1(issuing.issuerIA5);
            }
            if (issuing.securityProviderNumIsSet()) {
                return paddedCode(issuing.securityProviderNum);
            }
            if (issuing.securityProviderIA5IsSet()) {
                return QString::fromLatin1(issuing.securityProviderIA5);
            }
            return {};
        },
        ticketData);
}

Organization FcbConverter::issuer(const Fcb::UicRailTicketData &ticketData)
{
    Organization org;
    const auto id = carrierId(ticketData);
    if (!id.isEmpty()) {
        // Issuer number 80 ends up as "uic:0080". Without a code the identifier stays empty rather
        // than being a bare prefix, which is what provider() relies on for its fallback.
        org.setIdentifier(QLatin1String("uic:") + id);
    }
    std::visit(
        [&](const auto &t) {
            if (t.issuingDetail.issuerNameIsSet()) {
                org.setName(t.issuingDetail.issuerName);
            }
        },
        ticketData);
    return org;
}

Person FcbConverter::person(const Fcb::UicRailTicketData &ticketData)
{
    return std::visit(
        [](const auto &t) {
            Person p;
            // A name is given only when there is exactly one traveller. For a group the result is
            // an empty person, as no single member could stand for the whole ticket.
            if (!t.travelerDetailIsSet() || t.travelerDetail.traveler.size() != 1) {
                return p;
            }
            const auto &traveler = t.travelerDetail.traveler.constFirst();
            if (traveler.firstNameIsSet() || traveler.secondNameIsSet()) {
                // Trimming removes the joining space when only one of the two names is present.
                // The explicit QString is needed where string concatenation yields a builder
                // object, which has no trimmed().
                p.setGivenName(QString(traveler.firstName + QLatin1Char(' ') + traveler.secondName).trimmed());
            }
            p.setFamilyName(traveler.lastName);
            return p;
        },
        ticketData);
}

// This time is the reference point for the validity, departure and arrival times of the documents,
// which are computed from it.
QDateTime FcbConverter::issuingDateTime(const Fcb::UicRailTicketData &ticketData)
{
    return std::visit([](const auto &t) { return t.issuingDetail.issueingDateTime(); }, ticketData);
}

// For a reservation this is the departure, for an open ticket or pass the start of validity.
// Documents without a valid time are skipped, so the answer need not come from the first one.
QDateTime FcbConverter::validFrom(const Fcb::UicRailTicketData &ticketData)
{
    const auto issuing = issuingDateTime(ticketData);
    return firstDocumentHit<QDateTime>(ticketData, [&](const auto &doc) -> QDateTime {
        using D = std::decay_t<decltype(doc)>;
        if constexpr (isKind<ReservationOf, D>) {
            return doc.departureDateTime(issuing);
        } else if constexpr (isKind<OpenTicketOf, D> || isKind<PassOf, D>) {
            return doc.validFrom(issuing);
        } else {
            return {};
        }
    });
}

// Counterpart of validFrom() with arrival and end of validity. Each of the two searches on its
// own, so on a ticket with several documents the start and the end can come from different ones.
QDateTime FcbConverter::validUntil(const Fcb::UicRailTicketData &ticketData)
{
    const auto issuing = issuingDateTime(ticketData);
    return firstDocumentHit<QDateTime>(ticketData, [&](const auto &doc) -> QDateTime {
        using D = std::decay_t<decltype(doc)>;
        if constexpr (isKind<ReservationOf, D>) {
            return doc.arrivalDateTime(issuing);
        } else if constexpr (isKind<OpenTicketOf, D> || isKind<PassOf, D>) {
            return doc.validUntil(issuing);
        } else {
            return {};
        }
    });
}

// Returns the ticket's currency and the price scaled by its decimal places. Without any documents
// the value remains the default of Price.
FcbConverter::Price FcbConverter::price(const Fcb::UicRailTicketData &ticketData)
{
    return std::visit(
        [](const auto &t) {
            Price p;
            p.currency = QString::fromUtf8(t.issuingDetail.currency);
            const auto divisor = priceDivisor(t.issuingDetail.currencyFract);
            // the last document decides, also when it has no price
            for (const auto &doc : t.transportDocument) {
                p.value = std::visit(
                    [&](const auto &d) {
                        if constexpr (isPriced<std::decay_t<decltype(d)>>) {
                            // NaN stands for "no price" and keeps it apart from a price of 0. It
                            // compares unequal to everything, itself included, so callers need
                            // std::isnan() to detect it.
                            return d.priceIsSet() ? d.price / divisor : std::numeric_limits<double>::quiet_NaN();
                        } else {
                            return std::numeric_limits<double>::quiet_NaN();
                        }
                    },
                    doc.ticket);
            }
            return p;
        },
        ticketData);
}

// Does nothing when the variant holds another kind of document. This and the two readers after it
// can thus be called one after the other on the same document, and at most one of them adds to
// result.
void FcbConverter::readReservation(
    const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    withDocument<ReservationOf>(
        document, [&](const auto &doc) { readReservationDocument(doc, ticketData, ticket, result); });
}

// One open ticket can append several reservations, for its train links and for those of the return
// journey.
void FcbConverter::readOpenTicket(
    const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    withDocument<OpenTicketOf>(
        document, [&](const auto &doc) { readOpenTicketDocument(doc, ticketData, ticket, result); });
}

// Here result receives a membership, so a list filled by all three readers can hold mixed types.
void FcbConverter::readCustomerCard(
    const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result)
{
    withDocument<CustomerCardOf>(
        document, [&](const auto &doc) { readCustomerCardDocument(doc, ticketData, ticket, result); });
}

// Fills place from a reservation or an open ticket of any version and leaves it untouched for
// other kinds. Both have the same station members, so one generic lambda serves them all.
void FcbConverter::readDepartureStation(const QVariant &document, Place &place)
{
    const auto read = [&](const auto &doc) {
        place.setName(doc.fromStationNameUTF8);
        place.setIdentifier(fromIdentifier(doc.stationCodeTable, doc));
        dropGermanStationIdentifier(place);
    };
    // The second lookup runs only if the first found no match; the combined value is not used.
    withDocument<ReservationOf>(document, read) || withDocument<OpenTicketOf>(document, read);
}

// Arrival counterpart of readDepartureStation(), with the same handling of unmatched documents.
void FcbConverter::readArrivalStation(const QVariant &document, Place &place)
{
    const auto read = [&](const auto &doc) {
        place.setName(doc.toStationNameUTF8);
        place.setIdentifier(toIdentifier(doc.stationCodeTable, doc));
        dropGermanStationIdentifier(place);
    };
    withDocument<ReservationOf>(document, read) || withDocument<OpenTicketOf>(document, read);
}

// Replaces an identifier in the "uic:80" range by the country alone: "uic:8012345" is cleared and
// the address becomes one with country DE, overwriting any earlier address. Identifiers with
// another prefix, such as "uic:87", and empty ones leave the place as it was.
void FcbConverter::dropGermanStationIdentifier(Place &place)
{
    if (!place.identifier().startsWith(QLatin1String("uic:80"))) {
        return;
    }
    PostalAddress address;
    address.setAddressCountry(QStringLiteral("DE"));
    place.setAddress(address);
    place.setIdentifier(QString());
}

// Generates the overloads for one version, all of them thin wrappers around the templates above.
// Those templates live in the unnamed namespace and cannot be used from other source files, so
// these members are the way in. The body is a single macro, so every line but the last must end in
// a backslash.
#define FCB_CONVERTER_VERSION(V)                                                                                       \
    QString FcbConverter::fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::ReservationData &document)  \
    {                                                                                                                  \
        return fromIdentifier(table, document);                                                                        \
    }                                                                                                                  \
    QString FcbConverter::fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::OpenTicketData &document)   \
    {                                                                                                                  \
        return fromIdentifier(table, document);                                                                        \
    }                                                                                                                  \
    QString FcbConverter::fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::TrainLinkType &document)    \
    {                                                                                                                  \
        return fromIdentifier(table, document);                                                                        \
    }                                                                                                                  \
    QString FcbConverter::fromStationIdentifier(                                                                       \
        Fcb::V::CodeTableType table, const Fcb::V::ReturnRouteDescriptionType &document)                               \
    {                                                                                                                  \
        return fromIdentifier(table, document);                                                                        \
    }                                                                                                                  \
    QString FcbConverter::toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::ReservationData &document)    \
    {                                                                                                                  \
        return toIdentifier(table, document);                                                                          \
    }                                                                                                                  \
    QString FcbConverter::toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::OpenTicketData &document)     \
    {                                                                                                                  \
        return toIdentifier(table, document);                                                                          \
    }                                                                                                                  \
    QString FcbConverter::toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::TrainLinkType &document)      \
    {                                                                                                                  \
        return toIdentifier(table, document);                                                                          \
    }                                                                                                                  \
    QString FcbConverter::toStationIdentifier(                                                                         \
        Fcb::V::CodeTableType table, const Fcb::V::ReturnRouteDescriptionType &document)                               \
    {                                                                                                                  \
        return toIdentifier(table, document);                                                                          \
    }                                                                                                                  \
    ProgramMembership FcbConverter::readProgramMembership(const QList<Fcb::V::TariffType> &tariffs)                    \
    {                                                                                                                  \
        return programMembership(tariffs);                                                                             \
    }                                                                                                                  \
    bool FcbConverter::readRegionalValidity(const Fcb::V::RegionalValidityType &region, Fcb::V::CodeTableType table,   \
        const QDateTime &issuingDateTime, const TrainReservation &reservation, const TrainTrip &trip,                  \
        QVariantList &result)                                                                                          \
    {                                                                                                                  \
        return regionalValidity(tripValidator(), region, table, issuingDateTime, reservation, trip, result);           \
    }

// One expansion is needed for each version in the Versions tuple, or its overloads have no
// definition.
FCB_CONVERTER_VERSION(v13)
FCB_CONVERTER_VERSION(v2)
FCB_CONVERTER_VERSION(v3)
