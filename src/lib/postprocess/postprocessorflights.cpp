/*
 * Completes flights from the airport knowledge database and from the boarding pass held in the
 * ticket. A reservation first takes in the matching boarding pass leg, then its flight is
 * normalized, and the shared reservation clean-up runs last. Within a flight, each airport becomes
 * a list of candidate codes, which the flight duration may shorten. Those lists then supply code,
 * position, country and time zone, and a value is filled in only when the candidates leave no
 * doubt about it. The lists are passed from step to step as arguments, so pruning has to come
 * before the airports and times are completed.
 */
#include "postprocess/postprocessorflights.h"

#include "jsonld/jsonlddocument.h"
#include "knowledgedb/airportdb.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/geocoordinates.h"
#include "model/postaladdress.h"
#include "model/ticket.h"
#include "postprocess/aviationutil.h"
#include "postprocess/extractorutil.h"
#include "postprocess/locationutil.h"
#include "postprocess/mergeutil.h"
#include "postprocess/postprocessorplaces.h"
#include "postprocess/postprocessorreservations.h"
#include "postprocess/stringutil.h"
#include "postprocess/textfields_p.h"
#include "tickets/iata/iatabcbpparser.h"

#include <QTimeZone>

#include <algorithm>
#include <vector>

using namespace Tavimo;
using Tavimo::Internal::simplified;
using Tavimo::Internal::trimmed;

namespace {
using Candidates = std::vector<KnowledgeDb::IataCode>;

// An airport moved this far from where the database has it was placed by guess.
constexpr int MaximumAirportOffset = 5000;

QList<QVariant> boardingPassLegs(const QString &text, const QDateTime &contextDate)
{
    return IataBcbpParser::parse(text, contextDate);
}

// A stated code wins and gives exactly one candidate; the name is not looked up then. Without a
// code the name may yield none, one or several candidates.
Candidates airportCandidates(const Airport &airport)
{
    if (!airport.iataCode().isEmpty()) {
        return { KnowledgeDb::IataCode(airport.iataCode()) };
    }
    return KnowledgeDb::iataCodesFromName(airport.name());
}

// Drops from @p to what none of @p from could reach in @p duration seconds.
void pruneAirportCandidates(qint64 duration, const Candidates &from, Candidates &to)
{
    // A single candidate is kept whatever the duration says, so a code stated in the flight cannot
    // be pruned away. A duration of zero or less says nothing about reach.
    if (duration <= 0 || from.empty() || to.size() < 2) {
        return;
    }
    std::vector<KnowledgeDb::Coordinate> fromCoords;
    fromCoords.reserve(from.size());
    for (const auto code : from) {
        const auto coord = KnowledgeDb::coordinateForAirport(code);
        if (!coord.isValid()) {
            // One origin without a known position could be near any candidate, so nothing can be
            // ruled out and the list stays whole.
            return;
        }
        fromCoords.push_back(coord);
    }
    // A candidate stays if at least one origin reaches it at a plausible speed, or if its own
    // position is unknown. The list can end up empty; the later steps then add nothing from the
    // database.
    to.erase(std::remove_if(to.begin(), to.end(),
                 [&](KnowledgeDb::IataCode code) {
                     const auto coord = KnowledgeDb::coordinateForAirport(code);
                     if (!coord.isValid()) {
                         return false;
                     }
                     return std::none_of(fromCoords.begin(), fromCoords.end(), [&](const KnowledgeDb::Coordinate &c) {
                         const auto d
                             = LocationUtil::distance(c.latitude, c.longitude, coord.latitude, coord.longitude);
                         return AviationUtil::isPlausibleSpeed(d, duration);
                     });
                 }),
        to.end());
}

Airport applyAirportCandidates(Airport airport, const Candidates &candidates)
{
    if (airport.iataCode().isEmpty() && candidates.size() == 1) {
        airport.setIataCode(candidates.front().toString());
    }
    // The database position replaces a missing one or one further off than MaximumAirportOffset; a
    // closer position from the source is kept.
    if (candidates.size() == 1) {
        const auto coord = KnowledgeDb::coordinateForAirport(candidates.front());
        if (coord.isValid()) {
            const auto geo = airport.geo();
            if (!geo.isValid()
                || LocationUtil::distance(geo.latitude(), geo.longitude(), coord.latitude, coord.longitude)
                    > MaximumAirportOffset) {
                airport.setGeo(GeoCoordinates(coord.latitude, coord.longitude));
            }
        }
    }
    auto address = airport.address();
    // The country needs less certainty than the code: several candidates will do if they all lie
    // in the same one. Two airports of one city can thus give a country while the code stays
    // empty.
    if (address.addressCountry().isEmpty() && !candidates.empty()) {
        const auto country = KnowledgeDb::countryForAirport(candidates.front());
        const bool same = std::all_of(candidates.begin(), candidates.end(),
            [country](KnowledgeDb::IataCode code) { return KnowledgeDb::countryForAirport(code) == country; });
        if (country.isValid() && same) {
            address.setAddressCountry(country.toString());
            airport.setAddress(address);
        }
    }
    return PostprocessorPlaces::normalizePlace(airport);
}

// Times in these zones are treated as instants to convert, not as times already in the zone of a
// place. Etc/UTC is a separate id to Qt, hence the comparison by name.
bool isUtc(const QTimeZone &tz)
{
    return tz == QTimeZone::utc() || tz.id() == "UTC" || tz.id() == "Etc/UTC";
}

// Gives a time the zone shared by all candidates. A time that already has a named zone other than
// UTC keeps it, as does any time when the candidates disagree; the date repair from departureDay
// still applies in those cases.
QDateTime applyAirportTimeZone(QDateTime dt, const Flight &flight, const Candidates &candidates)
{
    if (!dt.isValid()) {
        return dt;
    }
    if (dt.date().year() <= 1970 && flight.departureDay().isValid()) {
        dt.setDate(flight.departureDay());
    }
    const bool namedZone = dt.timeSpec() == Qt::TimeZone;
    if ((namedZone && !isUtc(dt.timeZone())) || candidates.empty()) {
        return dt;
    }
    const auto tz = KnowledgeDb::timezoneForAirport(candidates.front());
    if (!tz.isValid()) {
        return dt;
    }
    for (const auto code : candidates) {
        if (KnowledgeDb::timezoneForAirport(code) != tz) {
            return dt;
        }
    }
    switch (dt.timeSpec()) {
    // An offset is exchanged for the zone only if the zone has that same offset at that moment.
    // With Berlin in July, 10:00+02:00 gets the zone, while 10:00+01:00 is returned with its
    // offset.
    case Qt::OffsetFromUTC:
        if (dt.offsetFromUtc() != tz.offsetFromUtc(dt)) {
            return dt;
        }
        dt.setTimeZone(tz);
        return dt;
    // A local time already shows the clock at the airport, so 10:00 stays 10:00 and merely gains
    // the zone.
    case Qt::LocalTime:
        dt.setTimeZone(tz);
        return dt;
    // UTC remains here, as a time spec or as a named zone. The instant is kept and the clock
    // changes: 10:00 UTC becomes 12:00 for Berlin in July.
    default:
        return dt.toTimeZone(tz);
    }
}
} // namespace

Flight PostprocessorFlights::normalizeFlight(Flight flight)
{
    auto departureCandidates = airportCandidates(flight.departureAirport());
    auto arrivalCandidates = airportCandidates(flight.arrivalAirport());

    const auto departure = flight.departureTime();
    const auto arrival = flight.arrivalTime();
    // Measured on the times as they came in, before zones are applied. A missing time gives 0,
    // which turns off both the pruning and the next-day shift at the end.
    const qint64 duration = departure.isValid() && arrival.isValid() ? departure.secsTo(arrival) : 0;

    // The second call works with the arrival list the first one has shortened, so an arrival
    // narrowed down to one airport can in turn narrow the departure.
    pruneAirportCandidates(duration, departureCandidates, arrivalCandidates);
    pruneAirportCandidates(duration, arrivalCandidates, departureCandidates);

    flight.setDepartureAirport(applyAirportCandidates(flight.departureAirport(), departureCandidates));
    flight.setArrivalAirport(applyAirportCandidates(flight.arrivalAirport(), arrivalCandidates));

    auto airline = flight.airline();
    airline.setName(trimmed(airline.name()));
    flight.setAirline(airline);

    flight.setBoardingTime(applyAirportTimeZone(flight.boardingTime(), flight, departureCandidates));
    flight.setDepartureTime(applyAirportTimeZone(flight.departureTime(), flight, departureCandidates));
    flight.setArrivalTime(applyAirportTimeZone(flight.arrivalTime(), flight, arrivalCandidates));

    // Comes before the punctuation clean-up so that the terminals it returns pass through that as
    // well.
    flight = ExtractorUtil::extractTerminals(flight);
    flight.setDepartureTerminal(StringUtil::dropPunctuationOnly(flight.departureTerminal()));
    flight.setArrivalTerminal(StringUtil::dropPunctuationOnly(flight.arrivalTerminal()));
    flight.setDepartureGate(StringUtil::dropPunctuationOnly(flight.departureGate()));
    flight.setFlightNumber(StringUtil::stripLeadingZeros(simplified(flight.flightNumber())));

    // arriving up to a day "before" departure: the arrival is on the next day
    if (duration >= -86399 && duration <= -1) {
        flight.setArrivalTime(flight.arrivalTime().addDays(1));
    }
    return flight;
}

FlightReservation PostprocessorFlights::normalizeFlightReservation(FlightReservation res, const QDateTime &contextDate)
{
    const auto token = res.reservedTicket().value<Ticket>().ticketTokenData().toString();
    if (!token.isEmpty()) {
        const auto legs = boardingPassLegs(token, contextDate);
        // A lone leg is taken as belonging to this reservation without comparing the two. Its
        // reservation number is set after the merge, so it holds whichever number apply() kept.
        if (legs.size() == 1) {
            const auto leg = legs.front();
            if (JsonLd::holdsType<FlightReservation>(leg)) {
                res = JsonLdDocument::apply(leg, res).value<FlightReservation>();
                res.setReservationNumber(JsonLd::valueAs<FlightReservation>(leg).reservationNumber());
            }
        } else {
            // With several legs, the first that isSame() matches to this reservation is merged and
            // the rest are ignored. If none matches, or the parser returned no legs, the
            // reservation stays as it was.
            for (const auto &leg : legs) {
                if (JsonLd::holdsType<FlightReservation>(leg) && MergeUtil::isSame(res, leg)) {
                    res = JsonLdDocument::apply(leg, res).value<FlightReservation>();
                    break;
                }
            }
        }
    }

    res.setBoardingGroup(StringUtil::dropPunctuationOnly(res.boardingGroup()));
    if (!res.reservationFor().isNull()) {
        res.setReservationFor(normalizeFlight(res.reservationFor().value<Flight>()));
    }
    // Has to follow the boarding pass merge: the shared step clears a ticket number equal to the
    // reservation number, which the merge may have changed.
    return PostprocessorReservations::normalizeReservation(res);
}
