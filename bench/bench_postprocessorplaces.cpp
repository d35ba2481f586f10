/*
 * Times three normalization steps: for a station, for a postal address, and for a date and time at
 * a place. The inputs are set up once and the results are not written back, so each iteration
 * starts from the same values.
 */
#include "postprocess/postprocessorplaces.h"

#include "model/trainstation.h"

#include <benchmark/benchmark.h>

#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

static void normalizeStation(benchmark::State &state)
{
    TrainStation station;
    station.setName(u"Frankfurt (Main) Hbf"_s);
    station.setIdentifier(u"ibnr:8000105"_s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PostprocessorPlaces::normalizeStation(station));
    }
}
BENCHMARK(normalizeStation);

// The postal-code split builds and compiles a pattern from the country's format.
static void normalizeAddress(benchmark::State &state, const char *country, const char *locality)
{
    PostalAddress address;
    address.setAddressCountry(QString::fromUtf8(country));
    address.setAddressLocality(QString::fromUtf8(locality));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PostprocessorPlaces::normalizeAddress(address, GeoCoordinates()));
    }
}
BENCHMARK_CAPTURE(normalizeAddress, code, "DE", "10115 Berlin");
// The same address with the country written as a name; the difference from the code case shows
// what the name costs.
BENCHMARK_CAPTURE(normalizeAddress, name, "Germany", "10115 Berlin");

static void applyLocationTimeZone(benchmark::State &state)
{
    Place place;
    // These coordinates in Berlin are the only location given. In July, Berlin is two hours ahead
    // of UTC.
    place.setGeo(GeoCoordinates(52.525, 13.369));
    const QDateTime dt(QDate(2026, 7, 15), QTime(10, 30), Qt::UTC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PostprocessorPlaces::applyLocationTimeZone(dt, place));
    }
}
BENCHMARK(applyLocationTimeZone);

BENCHMARK_MAIN();
