// Post-processing of extraction results of growing size: flights and train trips over many
// days, every second booking seen twice (e-mail and boarding pass), and a few hotel stays;
// flights of as many travellers as reservations; one booking seen again and again.

#include "postprocess/extractorpostprocessor.h"

#include "model/airline.h"
#include "model/airport.h"
#include "model/datatypes.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "shared/benchmain.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// The modulo 8 in flightReservation() is the length of this table and has to change with it.
const char *const airports[] = { "FRA", "LHR", "CDG", "MUC", "BER", "LIS", "MAD", "VIE" };

// Four consecutive indexes share a day, and the minute moves on by 7 for each index. at(9, 8) is 3
// January 2027, 08:03: 9 / 4 = 2 days on, and 63 % 60 = 3.
QDateTime at(int index, int hour)
{
    return QDateTime(QDate(2027, 1, 1).addDays(index / 4), QTime(hour, (index * 7) % 60), Qt::LocalTime);
}

// Five names in rotation, so bookings 2 and 7 both belong to "Traveller 2".
Person traveller(int i)
{
    Person p;
    p.setName(u"Traveller "_s + QString::number(i % 5));
    return p;
}

// The seat is the one difference between the two forms of a booking; number, traveller, flight and
// times depend on i alone. i = 4 gives flight LH 104 from BER to VIE, with seat 4C if asked for.
// The offset of 3 in a table of eight keeps departure and arrival airport apart.
QVariant flightReservation(int i, bool withSeat)
{
    Airport from;
    from.setIataCode(QString::fromLatin1(airports[i % 8]));
    Airport to;
    to.setIataCode(QString::fromLatin1(airports[(i + 3) % 8]));
    Airline airline;
    airline.setIataCode(u"LH"_s);
    Flight flight;
    flight.setAirline(airline);
    flight.setFlightNumber(QString::number(100 + i));
    flight.setDepartureAirport(from);
    flight.setArrivalAirport(to);
    flight.setDepartureTime(at(i, 8));
    flight.setArrivalTime(at(i, 10));
    FlightReservation res;
    res.setReservationNumber(u"PNR"_s + QString::number(i));
    res.setUnderName(traveller(i));
    res.setReservationFor(flight);
    if (withSeat) {
        res.setAirplaneSeat(QString::number(i % 30) + u'C');
    }
    return res;
}

// Trips go from one of eleven stations to the next, and the last one leads back to the first: i =
// 10 runs from "Station 10" to "Station 0". Name and latitude come from the same remainder, so a
// station has the same coordinates in every trip.
QVariant trainReservation(int i)
{
    TrainStation from;
    from.setName(u"Station "_s + QString::number(i % 11));
    from.setGeo(GeoCoordinates(50.0 + (i % 11) * 0.1, 8.0));
    TrainStation to;
    to.setName(u"Station "_s + QString::number((i + 1) % 11));
    to.setGeo(GeoCoordinates(50.0 + ((i + 1) % 11) * 0.1, 8.0));
    TrainTrip trip;
    trip.setTrainNumber(u"ICE "_s + QString::number(500 + i));
    trip.setDepartureStation(from);
    trip.setArrivalStation(to);
    trip.setDepartureTime(at(i, 14));
    trip.setArrivalTime(at(i, 16));
    TrainReservation res;
    res.setReservationNumber(u"T"_s + QString::number(i));
    res.setUnderName(traveller(i));
    res.setReservationFor(trip);
    return res;
}

QVariant hotelReservation(int i)
{
    LodgingBusiness hotel;
    hotel.setName(u"Hotel "_s + QString::number(i % 13));
    LodgingReservation res;
    res.setReservationNumber(u"H"_s + QString::number(i));
    res.setUnderName(traveller(i));
    res.setReservationFor(hotel);
    res.setCheckinTime(at(i, 15));
    // Four indexes make one day, so i + 4 is the next day for every i. For i = 3 the stay runs
    // from 1 January, 15:21, to 2 January, 11:49.
    res.setCheckoutTime(at(i + 4, 11));
    return res;
}

// @p count elements; half of the flights come a second time with a seat.
QList<QVariant> elements(int count)
{
    QList<QVariant> list;
    list.reserve(count);
    // i counts bookings and the list size counts elements, and the two drift apart because a
    // flight adds two elements. Four bookings give five elements: a flight twice, two train trips
    // and a hotel stay.
    for (int i = 0; list.size() < count; ++i) {
        switch (i % 4) {
        case 0:
            list.push_back(flightReservation(i, false));
            // Without this check an odd remainder would overshoot: with count = 6, bookings 0 to 3
            // fill five places and booking 4 has room for its first form only.
            if (list.size() < count) {
                list.push_back(flightReservation(i, true));
            }
            break;
        case 1:
        case 2:
            list.push_back(trainReservation(i));
            break;
        default:
            list.push_back(hotelReservation(i));
            break;
        }
    }
    return list;
}

// Booking @p i of its own traveller on a flight of its own, a few hundred flights a day.
QVariant distinctTravellerReservation(int i)
{
    Person p;
    p.setGivenName(u"Given"_s + QString::number(i));
    p.setFamilyName(u"Family"_s + QString::number(i));
    p.setName(p.givenName() + u' ' + p.familyName());
    // Starts from the seated flight booking and replaces the traveller and the times, so the
    // flight number and reservation number still differ for each i.
    auto res = JsonLd::valueAs<FlightReservation>(flightReservation(i, true));
    res.setUnderName(p);
    auto flight = res.reservationFor().value<Flight>();
    // 25 flights share an hour, with different minutes as 7 and 60 have no common factor. i = 310
    // leaves on 2 January at 12:10: 310 / 300 = 1 day on, 310 / 25 = 12, and 2170 % 60 = 10.
    flight.setDepartureTime(
        QDateTime(QDate(2027, 1, 1).addDays(i / 300), QTime((i / 25) % 24, (i * 7) % 60), Qt::LocalTime));
    flight.setArrivalTime(flight.departureTime().addSecs(7200));
    // flight is a copy taken out of the variant, so the new times count only once it is put back.
    res.setReservationFor(flight);
    return res;
}

// The input is ready before the loop and shared by all passes; a new postprocessor in each pass
// keeps results from piling up. Callers must pass as many elements as range(0) says, because that
// number is the N of the complexity fit.
void runPostprocessor(benchmark::State &state, const QList<QVariant> &input)
{
    for (auto _ : state) {
        ExtractorPostprocessor postproc;
        postproc.process(input);
        benchmark::DoNotOptimize(postproc.result());
    }
    state.SetComplexityN(state.range(0));
}

void BM_postprocess(benchmark::State &state)
{
    runPostprocessor(state, elements(int(state.range(0))));
}

void BM_postprocessDistinctTravellers(benchmark::State &state)
{
    QList<QVariant> input;
    for (int i = 0; i < state.range(0); ++i) {
        input.push_back(distinctTravellerReservation(i));
    }
    runPostprocessor(state, input);
}

// The list holds range(0) equal copies of a single booking, the extreme case for merging
// duplicates.
void BM_postprocessRepeatedTrip(benchmark::State &state)
{
    runPostprocessor(state, QList<QVariant>(state.range(0), flightReservation(0, true)));
}
} // namespace

BENCHMARK(BM_postprocess)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_postprocessDistinctTravellers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_postprocessRepeatedTrip)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

TAVIMO_BENCHMARK_MAIN();
