// Documents per second through the whole engine for a typical HTML booking e-mail.

#include "engine/extractorengine.h"
#include "shared/bookingpage.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

static void BM_HtmlMailThroughEngine(benchmark::State &state)
{
    const auto mail = TestSupport::bookingConfirmationHtml(20 * 1024);
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(mail, u"confirmation.html");
        benchmark::DoNotOptimize(engine.extract());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * mail.size());
}
BENCHMARK(BM_HtmlMailThroughEngine);

BENCHMARK_MAIN();
