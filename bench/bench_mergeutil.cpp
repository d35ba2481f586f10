// Sameness tests over all pairs of a day's mixed reservations, as the post-processor runs them,
// and merging of duplicates.

#include "postprocess/mergeutil.h"

#include "jsonld/jsonlddocument.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 5, 3), QTime(hour, minute), Qt::LocalTime);
}

TrainStation station(const QString &name, double lat, double lon)
{
    TrainStation s;
    s.setName(name);
    s.setGeo(GeoCoordinates(lat, lon));
    return s;
}

Person traveller(int i)
{
    Person p;
    // element() picks the kind by i % 3 too, so trains get traveller 0, flights 1 and hotels 2:
    // within one kind the name is the same.
    p.setName(u"Traveller Number "_s + QString::number(i % 3));
    return p;
}

QVariant element(int i)
{
    switch (i % 3) {
    case 0: {
        TrainTrip trip;
        // Two trains share a value of i / 6: 0 and 3 are both ICE 100, but leave at 6:00 and 9:00.
        trip.setTrainNumber(u"ICE "_s + QString::number(100 + i / 6));
        trip.setDepartureTime(at(6 + i % 12, 0));
        trip.setArrivalTime(at(7 + i % 12, 30));
        trip.setDepartureStation(station(u"Frankfurt (Main) Hbf"_s, 50.107, 8.663));
        trip.setArrivalStation(station(u"Berlin Hbf"_s, 52.525, 13.369));
        TrainReservation res;
        res.setReservationFor(QVariant::fromValue(trip));
        res.setUnderName(QVariant::fromValue(traveller(i)));
        Ticket t;
        // Trains are three apart in i, so i / 2 gives each its own token: 0, 1, 3 and 4 for i = 0,
        // 3, 6 and 9.
        t.setTicketToken(u"qrCode:"_s + QString::number(i / 2));
        res.setReservedTicket(QVariant::fromValue(t));
        return QVariant::fromValue(res);
    }
    case 1: {
        Flight f;
        Airline a;
        a.setIataCode(u"LH"_s);
        f.setAirline(a);
        f.setFlightNumber(QString::number(400 + i / 6));
        f.setDepartureDay(QDate(2024, 5, 3));
        Airport dep;
        dep.setIataCode(u"FRA"_s);
        f.setDepartureAirport(dep);
        Airport arr;
        arr.setIataCode(u"BER"_s);
        f.setArrivalAirport(arr);
        FlightReservation res;
        // Flights 1 and 4 agree in number, day and route but carry ABC121 and ABC120, while
        // flights 1 and 13 share ABC121 and differ in number, 400 against 402.
        res.setReservationNumber(u"ABC12"_s + QString::number(i % 4));
        res.setReservationFor(QVariant::fromValue(f));
        res.setUnderName(QVariant::fromValue(traveller(i)));
        return QVariant::fromValue(res);
    }
    default: {
        LodgingBusiness hotel;
        // Hotels 2 and 5 get the same name, place, times and traveller, so the elements include
        // exact duplicates.
        hotel.setName(u"Hotel "_s + QString::number(i / 6));
        hotel.setGeo(GeoCoordinates(52.52, 13.40));
        LodgingReservation res;
        res.setReservationFor(QVariant::fromValue(hotel));
        res.setCheckinTime(at(15, 0));
        // The stay runs from 3 May at 15:00 to 5 May at 11:00; addDays() moves the date and keeps
        // the time of day.
        res.setCheckoutTime(at(11, 0).addDays(2));
        res.setUnderName(QVariant::fromValue(traveller(i)));
        return QVariant::fromValue(res);
    }
    }
}
} // namespace

static void isSameAllPairs(benchmark::State &state)
{
    QList<QVariant> elements;
    for (int i = 0; i < state.range(0); ++i) {
        elements.push_back(element(i));
    }
    for (auto _ : state) {
        int same = 0;
        // The full square, not half of it: both orders of a pair, and each element against itself.
        // With 30 elements that makes 900 calls an iteration, the number counted as items below.
        for (const auto &lhs : elements) {
            for (const auto &rhs : elements) {
                same += MergeUtil::isSame(lhs, rhs) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(same);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(isSameAllPairs)->Arg(30);

static void isSamePerson(benchmark::State &state)
{
    Person lhs;
    // Upper case, family name first and a title at the end, with given and family name left unset.
    // The other person has them set, and spells the family name with ue there but with ü in the
    // full name.
    lhs.setName(u"MÜLLER/JÜRGEN MR"_s);
    Person rhs;
    rhs.setGivenName(u"Jürgen"_s);
    rhs.setFamilyName(u"Mueller"_s);
    rhs.setName(u"Jürgen Müller"_s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MergeUtil::isSamePerson(lhs, rhs));
    }
}
BENCHMARK(isSamePerson);

// Each reservation merged with a second reading of it that differs in spelling and detail.
static void mergeDuplicates(benchmark::State &state)
{
    QList<QVariant> older;
    QList<QVariant> newer;
    for (int i = 0; i < 30; ++i) {
        older.push_back(element(i));
        // Starts out equal to the older reading. The number written next also goes to trains and
        // hotels, which had none, so for them just one side has a value, while for flights the two
        // sides differ.
        auto res = element(i);
        JsonLdDocument::writeProperty(res, "reservationNumber", u"ABC12X"_s);
        auto person = traveller(i);
        // The same i as in element(i) gives the same traveller, so the two names differ in case
        // alone.
        person.setName(person.name().toUpper());
        JsonLdDocument::writeProperty(res, "underName", QVariant::fromValue(person));
        newer.push_back(res);
    }
    for (auto _ : state) {
        for (qsizetype i = 0; i < older.size(); ++i) {
            benchmark::DoNotOptimize(MergeUtil::merge(older[i], newer[i]));
        }
    }
    // An item is one merged pair, 30 to an iteration.
    state.SetItemsProcessed(state.iterations() * older.size());
}
BENCHMARK(mergeDuplicates);

BENCHMARK_MAIN();
