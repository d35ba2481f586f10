/*
 * Times two string helpers, simplifying a name for matching and cleaning up text with HTML
 * entities, each on a fixed input.
 */
#include "postprocess/stringutil.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

static void simplifyForMatching(benchmark::State &state)
{
    const QString name = QStringLiteral("Flughafen Zürich-Kloten Terminal 2, Île-de-France, İzmir Adnan Menderes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtil::simplifyForMatching(name));
    }
}
BENCHMARK(simplifyForMatching);

static void cleanText(benchmark::State &state)
{
    // Covers named, decimal, hexadecimal and unknown entities: decimal 8211 is an en dash,
    // hexadecimal F6 an ö.
    const QString text = QStringLiteral("  Caf&eacute; &amp; Bar &#8211; K&#xF6;ln\n\tHbf &unknown; Gleis&nbsp;7  ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtil::cleanText(text));
    }
}
BENCHMARK(cleanText);

BENCHMARK_MAIN();
