/*
 * Converts reservations by running a filter engine over a copy of the input, driven by a pair of
 * constant tables for each direction: one renames types, the other renames properties. The
 * property rows are keyed by the type name that results from the conversion, so the two tables of
 * a pair have to be changed together. Flights need a second pass, which compares the converted
 * trip with the untouched input to decide which identifiers came from IATA codes.
 */
#include "jsonld/reservationconverter.h"
#include "jsonld/jsonldfilterengine.h"

#include <iterator>

using namespace Tavimo;

namespace {
using TypeMapping = JsonLdFilterEngine::TypeMapping;
using PropertyMapping = JsonLdFilterEngine::PropertyMapping;

constexpr TypeMapping trainToBusTypes[] = {
    { "TrainReservation", "BusReservation" },
    { "TrainStation", "BusStation" },
    { "TrainTrip", "BusTrip" },
};
constexpr PropertyMapping trainToBusProperties[] = {
    { "BusTrip", "arrivalStation", "arrivalBusStop" },
    { "BusTrip", "departureStation", "departureBusStop" },
    { "BusTrip", "trainName", "busName" },
    { "BusTrip", "trainNumber", "busNumber" },
};

// Both bus stop types become "TrainStation", so converting back with the tables above yields
// "BusStation" and the distinction is lost.
constexpr TypeMapping busToTrainTypes[] = {
    { "BusReservation", "TrainReservation" },
    { "BusStation", "TrainStation" },
    { "BusStop", "TrainStation" },
    { "BusTrip", "TrainTrip" },
};
// The "busCompany" row has no counterpart in the other direction: a trip converted back keeps
// "provider".
constexpr PropertyMapping busToTrainProperties[] = {
    { "TrainTrip", "arrivalBusStop", "arrivalStation" },
    { "TrainTrip", "busCompany", "provider" },
    { "TrainTrip", "busName", "trainName" },
    { "TrainTrip", "busNumber", "trainNumber" },
    { "TrainTrip", "departureBusStop", "departureStation" },
};

constexpr TypeMapping flightToTrainTypes[] = {
    { "Airline", "Organization" },
    { "Airport", "TrainStation" },
    { "Flight", "TrainTrip" },
    { "FlightReservation", "TrainReservation" },
};
// On carriers and stations alike the code moves to "identifier", where nothing marks it as an IATA
// code any more; flightToTrain adds that mark.
constexpr PropertyMapping flightToTrainProperties[] = {
    { "Organization", "iataCode", "identifier" },
    { "TrainStation", "iataCode", "identifier" },
    { "TrainTrip", "airline", "provider" },
    { "TrainTrip", "arrivalAirport", "arrivalStation" },
    { "TrainTrip", "departureAirport", "departureStation" },
};

// The array lengths are deduced from the arguments, so the counts given to the engine always match
// the tables.
template<std::size_t Types, std::size_t Properties>
QJsonObject convert(
    const QJsonObject &input, const TypeMapping (&types)[Types], const PropertyMapping (&properties)[Properties])
{
    JsonLdFilterEngine engine;
    engine.setTypeMappings(types, Types);
    engine.setPropertyMappings(properties, Properties);
    QJsonObject result = input;
    engine.filterRecursive(result);
    return result;
}
} // namespace

QJsonObject ReservationConverter::trainToBus(const QJsonObject &trainRes)
{
    return convert(trainRes, trainToBusTypes, trainToBusProperties);
}

QJsonObject ReservationConverter::busToTrain(const QJsonObject &busRes)
{
    return convert(busRes, busToTrainTypes, busToTrainProperties);
}

QJsonObject ReservationConverter::flightToTrain(const QJsonObject &flightRes)
{
    auto result = convert(flightRes, flightToTrainTypes, flightToTrainProperties);

    const auto reservationFor = result.value(QLatin1String("reservationFor"));
    if (reservationFor.isArray()) {
        return result; // several trips: nothing to prefix, and none may be lost
    }

    // Only identifiers that were made from an IATA code get the prefix; one
    // that the object already had is not an IATA code.
    const auto flight = flightRes.value(QLatin1String("reservationFor")).toObject();
    auto trip = reservationFor.toObject();
    struct Member
    {
        QLatin1String trainName;
        QLatin1String flightName;
    };
    // Pairs each converted member with its name in the flight input, so that both sides can be
    // compared.
    static constexpr Member members[] = {
        { QLatin1String("provider"), QLatin1String("airline") },
        { QLatin1String("departureStation"), QLatin1String("departureAirport") },
        { QLatin1String("arrivalStation"), QLatin1String("arrivalAirport") },
    };
    for (const auto &member : members) {
        if (trip.contains(member.flightName)) {
            continue; // not renamed, so the train member is not the flight's
        }
        const auto source = flight.value(member.flightName).toObject();
        // Decided on the input, because after the conversion an original identifier and a renamed
        // code look the same. A departureAirport with only iataCode "TXL" ends up as a
        // departureStation with identifier "iata:TXL".
        if (source.contains(QLatin1String("identifier"))
            || source.value(QLatin1String("iataCode")).toString().isEmpty()) {
            continue;
        }
        auto obj = trip.value(member.trainName).toObject();
        const auto id = obj.value(QLatin1String("identifier")).toString();
        // Avoids writing a bare "iata:" when the converted member carries no identifier text.
        if (id.isEmpty()) {
            continue;
        }
        obj.insert(QLatin1String("identifier"), QString(QLatin1String("iata:") + id));
        // toObject() returns copies, so the changed member goes back into the trip here and the
        // trip back into the result after the loop.
        trip.insert(member.trainName, obj);
    }
    result.insert(QLatin1String("reservationFor"), trip);
    return result;
}
