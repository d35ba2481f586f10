/*
 * Measures two LocationUtil calls: the distance between two coordinate pairs, and the same-city
 * test on stations that have nothing but a name.
 */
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

// No coordinates and no address, so the names decide; they differ only late.
static void isSameLocationByName(benchmark::State &state, const char *lhsName, const char *rhsName)
{
    TrainStation lhs;
    lhs.setName(QString::fromUtf8(lhsName));
    TrainStation rhs;
    rhs.setName(QString::fromUtf8(rhsName));
    // Wrapped before the loop, so the conversion to QVariant isn't timed.
    const QVariant l = lhs;
    const QVariant r = rhs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocationUtil::isSameLocation(l, r, LocationUtil::SameCity));
    }
}
BENCHMARK_CAPTURE(
    isSameLocationByName, ascii, "Frankfurt (Main) Flughafen Fernbahnhof", "Frankfurt(M) Flughafen Regionalbahnhof");
// One side writes ü as a letter and the other as ue, before the last words differ.
BENCHMARK_CAPTURE(isSameLocationByName, diacritics, "Zürich Flughafen Bahnhof Süd", "Zuerich Flughafen Bahnhof Nord");

BENCHMARK_MAIN();
