// The cost of a script run: the first one of an engine pays for the JavaScript
// engine and the watchdog thread, later ones only for reading, evaluating and
// calling the script.

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "scripting/extractorscriptengine.h"
#include "scripting/scriptextractor.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace Tavimo;

namespace {
const QByteArray script = R"(
function main(content, node) {
    var res = JsonLd.newTrainReservation();
    res.reservationFor.departureStation.name = content.substr(0, 8);
    res.reservationFor.departureTime = JsonLd.toDateTime("12.03.2024 14:05", "dd.MM.yyyy hh:mm", "de");
    res.reservedTicket.ticketedSeat.seatNumber = "42";
    return res;
}
)";

struct Fixture
{
    Fixture()
    {
        const auto path = dir.filePath(QStringLiteral("bench.js"));
        QFile f(path);
        if (!f.open(QFile::WriteOnly) || f.write(script) != script.size()) {
            qFatal("cannot write the benchmark script");
        }
        f.close();
        extractor.setScriptFileName(path);
        extractor.setScriptFunction(QStringLiteral("main"));
        node.setProcessor(&processor);
        node.setMimeType(QStringLiteral("text/plain"));
        node.setContent(QStringLiteral("Hamburg Hbf to Berlin Hbf"));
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
    runtime.execute(&fixture.extractor, fixture.node, fixture.node);
    for (auto _ : state) {
        auto result = runtime.execute(&fixture.extractor, fixture.node, fixture.node);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_WarmRun)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
