#include "postprocess/locationutil.h"

#include "model/trainstation.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

static void distance(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocationUtil::distance(52.5251, 13.3694, 48.8809, 2.3553));
    }
}
BENCHMARK(distance);

// The slowest path: no coordinates, no address, names that differ only late.
static void isSameLocationByName(benchmark::State &state)
{
    TrainStation lhs;
    lhs.setName(QStringLiteral("Frankfurt (Main) Flughafen Fernbahnhof"));
    TrainStation rhs;
    rhs.setName(QStringLiteral("Frankfurt(M) Flughafen Regionalbahnhof"));
    const QVariant l = lhs;
    const QVariant r = rhs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocationUtil::isSameLocation(l, r, LocationUtil::SameCity));
    }
}
BENCHMARK(isSameLocationByName);

BENCHMARK_MAIN();
