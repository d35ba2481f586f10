/*
 * Turns a boarding pass into one reservation per leg, in leg order. The text overload validates
 * the text and settles the context date, then hands over to the overload for a parsed pass. That
 * one works out once what the legs share, namely passenger, token and reference date, and builds
 * each leg from its own sections. A leg always starts as a flight reservation and is converted to
 * a train reservation by way of JSON when its codes call for it.
 */
#include "iatabcbpparser.h"

#include "tickets/iata/iatabcbp.h"
#include "tickets/iata/iatabcbpcharacters_p.h"

#include "jsonld/jsonlddocument.h"
#include "jsonld/reservationconverter.h"
#include "knowledgedb/airportdb.h"
#include "knowledgedb/alphaid.h"
#include "knowledgedb/stationdb.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "postprocess/stringutil.h"

#include <algorithm>

using namespace Tavimo;

static Person passenger(const IataBcbpUniqueMandatorySection &section)
{
    Person person;
    const auto name = section.passengerName();
    const auto slash = name.indexOf(QLatin1Char('/'));
    // Both sides of the slash must be non-empty for a split: "DOE/JANE" gives family name DOE and
    // given name JANE, while "DOE/" is kept whole as the name.
    if (slash > 0 && slash < name.size() - 1) {
        person.setFamilyName(name.left(slash));
        person.setGivenName(name.mid(slash + 1));
    } else {
        person.setName(name);
    }
    return person;
}

static bool isDigits(const QString &s, qsizetype size)
{
    // The size check also rejects an empty string, which all_of alone would accept.
    return s.size() == size && std::all_of(s.begin(), s.end(), IataBcbpCharacters::isDecimalDigit);
}

static QString ticketNumber(const IataBcbpRepeatedConditionalSection &section)
{
    const auto airline = section.airlineNumericCode();
    const auto document = section.documentNumber();
    // Both parts must be complete, and a document number of ten zeros counts as none. "123" and
    // "0000000042" give "123 0000000042"; otherwise the result is empty.
    if (!isDigits(airline, 3) || !isDigits(document, 10)
        || std::all_of(document.begin(), document.end(), [](QChar c) { return c == QLatin1Char('0'); })) {
        return {};
    }
    return airline + QLatin1Char(' ') + document;
}

static bool isAirport(KnowledgeDb::IataCode code)
{
    return KnowledgeDb::coordinateForAirport(code).isValid();
}

static bool isRailwayStation(KnowledgeDb::IataCode code)
{
    return KnowledgeDb::stationForIataCode(code).coordinate.isValid();
}

static TrainReservation toTrainReservation(
    const FlightReservation &flightRes, KnowledgeDb::IataCode from, KnowledgeDb::IataCode to)
{
    const auto json = ReservationConverter::flightToTrain(JsonLdDocument::toJson(QVariant::fromValue(flightRes)));
    auto value = JsonLdDocument::fromJsonSingular(json);
    if (value.metaType() != QMetaType::fromType<TrainReservation>()) {
        // If this conversion fails, value() below yields a default reservation, which then gets
        // little more than the two station names.
        value.convert(QMetaType::fromType<TrainReservation>());
    }
    auto trainRes = value.value<TrainReservation>();
    // This trip is a copy taken out of the QVariant, so the new station names take effect only
    // once setReservationFor() puts it back.
    auto trip = trainRes.reservationFor().value<TrainTrip>();
    auto departure = trip.departureStation();
    departure.setName(from.toString());
    trip.setDepartureStation(departure);
    auto arrival = trip.arrivalStation();
    arrival.setName(to.toString());
    trip.setArrivalStation(arrival);
    trainRes.setReservationFor(QVariant::fromValue(trip));
    return trainRes;
}

QList<QVariant> IataBcbpParser::parse(const IataBcbp &pass, const QDateTime &contextDate)
{
    const auto unique = pass.uniqueMandatorySection();
    const auto legs = unique.numberOfLegs();
    const auto issueDate = pass.uniqueConditionalSection().dateOfIssue(contextDate);
    // The issue date, itself resolved against contextDate, is the preferred reference for the
    // flight dates; a pass without one falls back to contextDate.
    const auto legContext = issueDate.isValid() ? issueDate.startOfDay() : contextDate;
    const auto person = passenger(unique);
    // Every leg carries the same token, since one barcode covers the whole pass.
    const QString token = QLatin1String("aztecCode:") + pass.rawData();

    QList<QVariant> result;
    // A negative leg count is raised to 0 for reserve(), and the loop below then does not run.
    result.reserve(std::max(legs, 0));
    for (int leg = 0; leg < legs; ++leg) {
        const auto mandatory = pass.repeatedMandatorySection(leg);
        const auto conditional = pass.repeatedConditionalSection(leg);

        Airport departure;
        departure.setIataCode(mandatory.fromCityAirportCode());
        Airport arrival;
        arrival.setIataCode(mandatory.toCityAirportCode());
        Airline airline;
        airline.setIataCode(mandatory.operatingCarrierDesignator());
        Flight flight;
        flight.setDepartureDay(mandatory.dateOfFlight(legContext));
        flight.setDepartureAirport(departure);
        flight.setArrivalAirport(arrival);
        flight.setAirline(airline);
        flight.setFlightNumber(StringUtil::stripLeadingZeros(mandatory.flightNumber()));

        FlightReservation res;
        res.setReservationFor(QVariant::fromValue(flight));
        res.setPassengerSequenceNumber(StringUtil::stripLeadingZeros(mandatory.checkinSequenceNumber()));
        res.setAirplaneSeat(StringUtil::stripLeadingZeros(mandatory.seatNumber()));
        res.setReservationNumber(mandatory.operatingCarrierPNRCode());
        res.setUnderName(QVariant::fromValue(person));

        Ticket ticket;
        ticket.setTicketToken(token);
        ticket.setTicketNumber(ticketNumber(conditional));
        res.setReservedTicket(QVariant::fromValue(ticket));

        const auto frequentFlyerNumber = conditional.frequenFlyerNumber();
        if (!frequentFlyerNumber.isEmpty()) {
            ProgramMembership membership;
            membership.setMembershipNumber(frequentFlyerNumber);
            membership.setProgramName(conditional.frequentFlyerAirlineDesignator());
            membership.setMember(person);
            res.setProgramMembershipUsed(membership);
        }

        // Some airlines sell train legs under their flight numbers; the codes are then those of stations.
        const KnowledgeDb::IataCode from(mandatory.fromCityAirportCode());
        const KnowledgeDb::IataCode to(mandatory.toCityAirportCode());
        // A train needs one end that is no known airport and one end that is a known station. An
        // airport paired with a station-only code becomes a train. Two known airports stay a
        // flight even if a code also names a station, and so do two codes known to neither lookup.
        if ((!isAirport(from) || !isAirport(to)) && (isRailwayStation(from) || isRailwayStation(to))) {
            result.push_back(QVariant::fromValue(toTrainReservation(res, from, to)));
        } else {
            result.push_back(QVariant::fromValue(res));
        }
    }
    return result;
}

QList<QVariant> IataBcbpParser::parse(const QString &text, const QDateTime &contextDate)
{
    const IataBcbp pass(text);
    if (!pass.isValid()) {
        return {};
    }
    // An invalid context date is replaced by the start of January 1, 1970, in local time, so that
    // dates are resolved against a valid reference. The other overload uses its contextDate as
    // given.
    return parse(pass, contextDate.isValid() ? contextDate : QDate(1970, 1, 1).startOfDay());
}
