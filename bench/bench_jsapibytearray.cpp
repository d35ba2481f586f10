// Byte and bit reading as ticket scripts do it: one call from script code per
// field, so the cost of crossing into the library counts as much as the work.

#include "engine/extractorengine.h"
#include "scripting/extractorscriptengine.h"
#include "shared/benchmain.h"

#include <benchmark/benchmark.h>

#include <QJSEngine>

using namespace Tavimo;

namespace {
QJSEngine *scriptEngine(ExtractorEngine &engine, const QByteArray &input)
{
    auto js = engine.scriptEngine()->jsEngine();
    js->globalObject().setProperty(QStringLiteral("input"), js->toScriptValue(input));
    return js;
}

void BM_inflate(benchmark::State &state)
{
    QByteArray text;
    for (int i = 0; i < 200; ++i) {
        text += "Ticket line " + QByteArray::number(i) + "\n";
    }
    ExtractorEngine engine;
    auto js = scriptEngine(engine, qCompress(text).mid(4));
    const auto inflate = js->evaluate(QStringLiteral("(function() { return ByteArray.inflate(input); })"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(inflate.call());
    }
}
BENCHMARK(BM_inflate);

// Sixty fields of a 100-byte ticket, as a bit-packed ticket layout is read.
void BM_readNumberMSB(benchmark::State &state)
{
    ExtractorEngine engine;
    auto js = scriptEngine(engine, QByteArray(100, '\x5a'));
    const auto read = js->evaluate(QStringLiteral("(function() { var b = ByteArray.toBitArray(input); var s = 0;"
                                                  " for (var i = 0; i < 60; ++i) s += b.readNumberMSB(i * 13, 13);"
                                                  " return s; })"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(read.call());
    }
}
BENCHMARK(BM_readNumberMSB);
} // namespace

TAVIMO_BENCHMARK_MAIN()
