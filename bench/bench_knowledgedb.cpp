// Nanoseconds per lookup of each knowledge table and of the airport-name search.

#include <knowledgedb/airportdb.h>
#include <knowledgedb/countrydb.h>
#include <knowledgedb/stationdb.h>
#include <knowledgedb/timezonedb.h>

#include <lingwalocale/terrano.h>
#include <lingwalocale/terranozone.h>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

static void airportCoordinate(benchmark::State &state)
{
    const IataCode codes[] = { IataCode("FRA"), IataCode("LHR"), IataCode("QQQ"), IataCode("JFK") };
    // The index takes the four keys in turn: for an unsigned i, i & 3 equals i % 4, so 5 picks
    // entry 1. The mask fits arrays of four; another length would need another expression here and
    // in the benchmarks below that use it.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coordinateForAirport(codes[i++ & 3]));
    }
}
BENCHMARK(airportCoordinate);

static void airportName(benchmark::State &state)
{
    // Made before the loop, so the time is that of the search and not of building strings. One
    // name is abbreviated and one writes ü as ue.
    const QString names[]
        = { u"London Heathrow"_s, u"Brussels Intl"_s, u"Muenchen Flughafen Terminal 2"_s, u"New York JFK"_s };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(iataCodesFromName(names[i++ & 3]));
    }
}
BENCHMARK(airportName);

static void country(benchmark::State &state)
{
    // QQ is no country in ISO 3166, which puts one key without a country among three that have
    // one.
    const CountryId ids[] = { CountryId("DE"), CountryId("GB"), CountryId("QQ"), CountryId("US") };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countryForId(ids[i++ & 3]));
    }
}
BENCHMARK(country);

static void uicCountryCode(benchmark::State &state)
{
    uint16_t code = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countryIdForUicCode(code));
        // Cycles through the two-digit codes 10 to 99, whether or not a country has them.
        code = code == 99 ? 10 : code + 1;
    }
}
BENCHMARK(uicCountryCode);

static void powerPlugs(benchmark::State &state)
{
    // An iteration makes two calls, one for sockets and one for plugs, so the time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(incompatiblePowerSockets(TypeC | TypeF, TypeE | TypeG));
        benchmark::DoNotOptimize(incompatiblePowerPlugs(TypeC | TypeF, TypeG));
    }
}
BENCHMARK(powerPlugs);

// The lambda's own type is the template argument, so the compiler can call it directly, with no
// std::function in between. The lambdas below build their key inside the call, so the figure
// covers that as well as the lookup.
template<typename F>
static void stationLookup(benchmark::State &state, F lookup)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup());
    }
}
BENCHMARK_CAPTURE(stationLookup, ibnr, [] { return stationForIbnr(IBNR(8000105)); });
BENCHMARK_CAPTURE(stationLookup, uic, [] { return stationForUic(UICStation(8727100)); });
BENCHMARK_CAPTURE(stationLookup, sncf, [] { return stationForSncfStationId(SncfStationId(u"FRPNO"_s)); });
BENCHMARK_CAPTURE(stationLookup, benerail, [] { return stationForBenerailId(BenerailStationId(u"BEBMI"_s)); });
BENCHMARK_CAPTURE(stationLookup, vr, [] { return stationForVRStationCode(VRStationCode(u"HKI"_s)); });
BENCHMARK_CAPTURE(stationLookup, iata, [] { return stationForIataCode(IataCode("QKL")); });
BENCHMARK_CAPTURE(stationLookup, amtrak, [] { return stationForAmtrakStationCode(AmtrakStationCode("NYP")); });
BENCHMARK_CAPTURE(stationLookup, via, [] { return stationForViaRailStationCode(ViaRailStationCode("TRTO")); });
BENCHMARK_CAPTURE(stationLookup, uk, [] { return stationForUkRailwayStationCode(UkRailwayStationCode("KGX")); });
BENCHMARK_CAPTURE(stationLookup, indian, [] { return stationForIndianRailwaysStationCode(u"NDLS"_s); });
BENCHMARK_CAPTURE(
    stationLookup, hungarian, [] { return stationForHungarianStationCode(HungarianStationCode(5510017)); });

static void zoneAtCoordinate(benchmark::State &state)
{
    // Latitude first, then longitude, with negative values south and west. The points lie in
    // Frankfurt, New York, Moscow and Sydney, so successive lookups land far apart on the map.
    const float points[][2] = { { 50.107f, 8.663f }, { 40.71f, -74.0f }, { 55.75f, 37.62f }, { -33.87f, 151.21f } };
    std::size_t i = 0;
    for (auto _ : state) {
        const auto &p = points[i++ & 3];
        benchmark::DoNotOptimize(LingwaLocale::TerranoZone::fromLocation(p[0], p[1]));
    }
}
BENCHMARK(zoneAtCoordinate);

static void countryByName(benchmark::State &state)
{
    // Atlantis is no country, and Österreich is a German name among English ones.
    const QString names[] = { u"Germany"_s, u"Österreich"_s, u"Atlantis"_s, u"United States"_s };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LingwaLocale::Terrano::fromName(names[i++ & 3]));
    }
}
BENCHMARK(countryByName);

static void timezoneForLocationBench(benchmark::State &state)
{
    for (auto _ : state) {
        // The point is in Strasbourg, just west of the German border, while the country passed is
        // DE, so coordinate and country code disagree.
        benchmark::DoNotOptimize(timezoneForLocation(48.58f, 7.75f, u"DE", {}));
    }
}
BENCHMARK(timezoneForLocationBench);

BENCHMARK_MAIN();
