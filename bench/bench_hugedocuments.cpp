// Time per element of documents holding many elements, from the bytes to the validated result,
// as the program does it: JSON-LD flight reservations, a JSON-LD array of small unknown objects
// and an HTML page of microdata items. Beyond 10,000 elements the engine takes the first ones.

#include "engine/extractorengine.h"
#include "jsonld/jsonlddocument.h"
#include "postprocess/extractorpostprocessor.h"
#include "postprocess/extractorvalidator.h"
#include "shared/benchmain.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {
// A count of 2 gives reservations P0 and P1 for flights 0 and 1 in one array. A count of 0 gives
// [], which is still valid JSON.
QByteArray flightReservations(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        const auto n = QByteArray::number(i);
        json += (i ? "," : "") + QByteArray(R"({"@type":"FlightReservation","reservationNumber":"P)") + n
            + R"(","reservationFor":{"@type":"Flight","flightNumber":")" + n + R"("}})";
    }
    return json + ']';
}

QByteArray smallObjects(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        // The single digit keeps each object at seven bytes, {"a":0} to {"a":9}, so with the
        // commas and brackets a million objects take 8,000,001 bytes.
        json += (i ? "," : "") + QByteArray(R"({"a":)") + QByteArray::number(i % 10) + '}';
    }
    return json + ']';
}

QByteArray microdataItems(int count)
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < count; ++i) {
        html += R"(<div itemscope itemtype="http://schema.org/FlightReservation"><span itemprop="reservationNumber">R)"
            + QByteArray::number(i) + "</span></div>\n";
    }
    return html + "</body></html>";
}

// events at one time whose names differ in their first letter: every pair is compared
QByteArray similarEvents(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        // The letters start at U+4E00 and repeat after 20,000, above the largest count registered
        // below, so no two names are equal. They stay below the surrogates, which is why one QChar
        // holds a whole character.
        json += (i ? "," : "") + QByteArray(R"({"@type":"Event","name":")") + QString(QChar(0x4e00 + i % 20000)).toUtf8()
            + R"( show","startDate":"2027-03-01T20:00:00+01:00"})";
    }
    return json + ']';
}

// The data must hold state.range(0) elements, since the rate is computed from that argument and
// not from what comes out. Engine, postprocessor and validator are new in each iteration, so the
// results of one run can't pile up in the next.
void run(benchmark::State &state, const QByteArray &data, const QString &fileName)
{
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(data, fileName);
        ExtractorPostprocessor postprocessor;
        postprocessor.process(JsonLdDocument::fromJson(engine.extract()));
        auto elements = postprocessor.result();
        const ExtractorValidator validator;
        // Validation follows post-processing, so an element is judged in its final form, and those
        // that fail are gone before toJson() writes the rest.
        elements.removeIf([&validator](const QVariant &element) { return !validator.isValidElement(element); });
        benchmark::DoNotOptimize(JsonLdDocument::toJson(elements));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_flightReservations(benchmark::State &state)
{
    run(state, flightReservations(int(state.range(0))), QStringLiteral("flights.json"));
}

void BM_smallObjects(benchmark::State &state)
{
    run(state, smallObjects(int(state.range(0))), QStringLiteral("objects.json"));
}

void BM_microdataItems(benchmark::State &state)
{
    run(state, microdataItems(int(state.range(0))), QStringLiteral("items.html"));
}

void BM_similarEvents(benchmark::State &state)
{
    run(state, similarEvents(int(state.range(0))), QStringLiteral("events.json"));
}
} // namespace

BENCHMARK(BM_flightReservations)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_smallObjects)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// n events make n * (n - 1) / 2 pairs: 499,500 for 1,000 events and 49,995,000 for 10,000, a
// hundredfold for ten times the input.
BENCHMARK(BM_similarEvents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_microdataItems)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

TAVIMO_BENCHMARK_MAIN();
