// The cost of a script run: the first one of an engine pays for the JavaScript
// engine and the watchdog thread, later ones only for reading, evaluating and
// calling the script.

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "scripting/extractorscriptengine.h"
#include "scripting/scriptextractor.h"
#include "shared/benchmain.h"
#include "shared/testfiles.h"
#include "shared/testprocessors.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace Tavimo;

namespace {
// The function name must match the one set in Fixture. With the text given there, substr(0, 8)
// yields "Hamburg " including the space, and the date string reads as 12 March 2024, 14:05.
const QByteArray script = R"(
function main(content, node) {
    var res = JsonLd.newTrainReservation();
    res.reservationFor.departureStation.name = content.substr(0, 8);
    res.reservationFor.departureTime = JsonLd.toDateTime("12.03.2024 14:05", "dd.MM.yyyy hh:mm", "de");
    res.reservedTicket.ticketedSeat.seatNumber = "42";
    return res;
}
)";

// Holds what a script run needs: the script on disk, an extractor pointing to it and a text node
// as input. The member order matters: dir is declared first and so destroyed last, which keeps the
// script file in place while the extractor exists, and node is destroyed before the processor
// whose address it was made with.
struct Fixture
{
    Fixture()
    {
        const auto path = dir.filePath(QStringLiteral("bench.js"));
        TestSupport::writeFile(path, script);
        extractor.setScriptFileName(path);
        extractor.setScriptFunction(QStringLiteral("main"));
        node = TestProcessors::makeNode(
            &processor, QStringLiteral("text/plain"), QStringLiteral("Hamburg Hbf to Berlin Hbf"));
    }

    QTemporaryDir dir;
    ScriptExtractor extractor;
    ExtractorDocumentProcessor processor;
    ExtractorDocumentNode node;
};

void BM_FirstRun(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state) {
        // A new engine in each iteration makes every run a first run; its destruction is timed as
        // well.
        ExtractorScriptEngine runtime;
        auto result = runtime.execute(&fixture.extractor, fixture.node, fixture.node);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond);

void BM_WarmRun(benchmark::State &state)
{
    Fixture fixture;
    ExtractorScriptEngine runtime;
    // This untimed run takes the first-run costs, so the loop sees only later runs.
    runtime.execute(&fixture.extractor, fixture.node, fixture.node);
    for (auto _ : state) {
        auto result = runtime.execute(&fixture.extractor, fixture.node, fixture.node);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_WarmRun)->Unit(benchmark::kMicrosecond);
} // namespace

TAVIMO_BENCHMARK_MAIN()
