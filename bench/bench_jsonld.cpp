// Reading and writing a ~1 MB JSON-LD array of mixed reservations.

#include "jsonld/jsonlddocument.h"

#include "model/airline.h"
#include "model/airport.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "shared/benchmain.h"

#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qsizetype TargetSize = 1024 * 1024;

Person traveller(int i)
{
    Person p;
    p.setName(u"Traveller "_s + QString::number(i));
    p.setGivenName(u"Given"_s);
    p.setFamilyName(u"Family "_s + QString::number(i));
    return p;
}

Ticket ticket(int i)
{
    Ticket t;
    // repeated() applies to the number alone: i = 3 gives the prefix followed by 23757 eight
    // times, so tokens differ from ticket to ticket.
    t.setTicketToken(u"aztecbin:"_s + QString::number(i * 7919).repeated(8));
    Seat seat;
    seat.setSeatNumber(QString::number(i % 80));
    seat.setSeatSection(QString::number(i % 12));
    t.setTicketedSeat(seat);
    return t;
}

QVariant flightReservation(int i)
{
    const QTimeZone berlin("Europe/Berlin");
    Airport from;
    from.setIataCode(u"BER"_s);
    from.setName(u"Berlin Brandenburg"_s);
    Airport to;
    to.setIataCode(u"LHR"_s);
    to.setGeo(GeoCoordinates(51.47, -0.45));
    Airline airline;
    airline.setIataCode(u"LH"_s);
    airline.setName(u"Lufthansa"_s);
    Flight flight;
    flight.setFlightNumber(QString::number(100 + i));
    flight.setAirline(airline);
    flight.setDepartureAirport(from);
    flight.setArrivalAirport(to);
    // Days stay within 1 to 28 and minutes within 0 to 59, so no i from 0 up gives an invalid
    // date. For i = 64 the flight leaves on 9 May at 10:04 in Berlin and lands at 11:04 in London,
    // which is two hours later, not one, as the zones differ.
    flight.setDepartureTime(QDateTime({ 2024, 5, 1 + i % 28 }, { 10, i % 60 }, berlin));
    flight.setArrivalTime(QDateTime({ 2024, 5, 1 + i % 28 }, { 11, i % 60 }, QTimeZone("Europe/London")));
    FlightReservation res;
    res.setReservationNumber(u"ABC"_s + QString::number(i));
    res.setReservationFor(flight);
    res.setUnderName(traveller(i));
    res.setReservedTicket(ticket(i));
    res.setAirplaneSeat(u"12A"_s);
    return res;
}

QVariant trainReservation(int i)
{
    TrainStation from;
    from.setName(u"Berlin Hbf"_s);
    from.setIdentifier(u"uic:8011160"_s);
    TrainStation to;
    to.setName(u"München Hbf"_s);
    TrainTrip trip;
    trip.setTrainNumber(u"ICE "_s + QString::number(500 + i));
    trip.setDepartureStation(from);
    trip.setArrivalStation(to);
    trip.setDepartureTime(QDateTime({ 2024, 6, 1 + i % 28 }, { 8, i % 60 }, QTimeZone("Europe/Berlin")));
    // UTC here against a named zone at departure, so one trip exercises both forms of a date-time.
    trip.setArrivalTime(QDateTime({ 2024, 6, 1 + i % 28 }, { 12, i % 60 }, Qt::UTC));
    TrainReservation res;
    res.setReservationNumber(u"T"_s + QString::number(i));
    res.setReservationFor(trip);
    res.setUnderName(traveller(i));
    res.setReservedTicket(ticket(i));
    res.setTotalPrice(49.9 + i);
    res.setPriceCurrency(u"EUR"_s);
    return res;
}

QVariant lodgingReservation(int i)
{
    LodgingBusiness hotel;
    hotel.setName(u"Hotel "_s + QString::number(i));
    PostalAddress address;
    address.setStreetAddress(u"Main Street "_s + QString::number(i));
    address.setAddressLocality(u"Berlin"_s);
    address.setAddressCountry(u"DE"_s);
    hotel.setAddress(address);
    LodgingReservation res;
    res.setReservationFor(hotel);
    // No zone is given, so these are local times, a third form next to the named zones and UTC
    // above.
    res.setCheckinTime(QDateTime({ 2024, 7, 1 }, { 15, 0 }));
    res.setCheckoutTime(QDateTime({ 2024, 7, 3 }, { 11, 0 }));
    res.setUnderName(traveller(i));
    // Cancelled when i divides by 5. This function gets i = 2, 6, 10, 14 and so on, so that hits
    // 10, 30 and 50, one hotel in five.
    res.setReservationStatus(i % 5 ? Reservation::ReservationConfirmed : Reservation::ReservationCancelled);
    return res;
}

QVariant eventReservation(int i)
{
    Event event;
    event.setName(u"Concert "_s + QString::number(i));
    event.setStartDate(QDateTime({ 2024, 8, 1 }, { 20, 0 }, QTimeZone("Europe/Paris")));
    Place venue;
    venue.setName(u"Hall"_s);
    event.setLocation(venue);
    EventReservation res;
    res.setReservationFor(event);
    res.setReservedTicket(ticket(i));
    return res;
}

// Rotates through the four kinds by i % 4, so neighbours in the document differ in type and the
// kinds keep nearly equal shares.
QVariant reservation(int i)
{
    switch (i % 4) {
    case 0:
        return flightReservation(i);
    case 1:
        return trainReservation(i);
    case 2:
        return lodgingReservation(i);
    default:
        return eventReservation(i);
    }
}

QByteArray makeDocument()
{
    // Measure a sample of each kind, then make as many as fill the target size.
    QList<QVariant> values;
    // Each value is serialised on its own to count its bytes, plus one for a comma. An array of n
    // values needs n - 1 commas and two brackets, so the document ends one byte above this sum and
    // reaches TargetSize.
    qsizetype size = 0;
    while (size < TargetSize) {
        const auto value = reservation(values.size());
        size += QJsonDocument(JsonLdDocument::toJson(value)).toJson(QJsonDocument::Compact).size() + 1;
        values.push_back(value);
    }
    return QJsonDocument(JsonLdDocument::toJson(values)).toJson(QJsonDocument::Compact);
}

const QByteArray &document()
{
    // Building the document means serialising its values twice, so it's done once, on the first
    // call, and the reading and writing benchmarks share the bytes.
    static const QByteArray doc = makeDocument();
    return doc;
}

void reportPeakMemory(benchmark::State &state)
{
    // Linux reports the highest resident size of the process here. That value doesn't fall again,
    // so the figure of a later benchmark includes the peak of those run before it in the same
    // process. Where the file can't be opened, no counter is added.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const auto &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // A line such as "VmHWM:   12345 kB" loses its six-character label, then the padding,
            // and the part before the remaining space is the number, 12345.
            state.counters["peak_rss_kB"] = line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
}

void BM_ReadJsonLd(benchmark::State &state)
{
    const auto &json = document();
    for (auto _ : state) {
        const auto values = JsonLdDocument::fromJson(QJsonDocument::fromJson(json).array());
        benchmark::DoNotOptimize(values.size());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
    reportPeakMemory(state);
}
BENCHMARK(BM_ReadJsonLd)->Unit(benchmark::kMillisecond);

// Reservations nested in each other's variant property as deep as the JSON parser
// allows: reading must stay linear in the depth.
void BM_ReadDeeplyNestedJsonLd(benchmark::State &state)
{
    const auto depth = int(state.range(0));
    // For a depth of 2 the text is two opened reservations, then X as the innermost, then two
    // closing braces: three nested objects. It's parsed before the loop, so the time is that of
    // JsonLdDocument::fromJson() alone.
    const auto json = QJsonDocument::fromJson(R"({"@type":"FlightReservation","reservationFor":)"_ba.repeated(depth)
        + R"({"@type":"FlightReservation","reservationNumber":"X"})"_ba + "}"_ba.repeated(depth))
                          .object();
    for (auto _ : state) {
        const auto values = JsonLdDocument::fromJson(json);
        benchmark::DoNotOptimize(values.size());
    }
    state.SetComplexityN(depth);
}
// Runs at depths 16, 64, 256 and 1000. Complexity() fits a growth curve to these times, using the
// depth handed to SetComplexityN().
BENCHMARK(BM_ReadDeeplyNestedJsonLd)->RangeMultiplier(4)->Range(16, 1000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_WriteJsonLd(benchmark::State &state)
{
    const auto &json = document();
    // The values to write come from reading the document before the loop, so the loop times output
    // alone.
    const auto values = JsonLdDocument::fromJson(QJsonDocument::fromJson(json).array());
    for (auto _ : state) {
        const auto out = QJsonDocument(JsonLdDocument::toJson(values)).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(state.iterations() * json.size());
    reportPeakMemory(state);
}
BENCHMARK(BM_WriteJsonLd)->Unit(benchmark::kMillisecond);
} // namespace

TAVIMO_BENCHMARK_MAIN()
