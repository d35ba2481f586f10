/*
 * Measures how long the engine takes to extract the events of a generated calendar, from the bytes
 * to the result. The hint is set before the data, and as no file name or type is passed, the
 * calendar has to be recognised by its content.
 */
#include "engine/extractorengine.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {
// A calendar export of a year of trips: every other event carries its stored
// reservation, the rest become generic events that are kept.
QByteArray tripCalendar(int events)
{
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Calendar//EN\r\n";
    for (int i = 0; i < events; ++i) {
        const auto n = QByteArray::number(i);
        ics += "BEGIN:VEVENT\r\nUID:TAV-" + n + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Trip " + n
            + "\r\nLOCATION:Station " + n
            + "\r\nDTSTART;TZID=Europe/Berlin:20260305T180000\r\nDTEND;TZID=Europe/Berlin:20260305T220000\r\n";
        // Odd numbers carry the reservation, so 200 events hold 100 of them. iCalendar escapes a
        // comma in text as \, and the JSON is written that way, so it must be unescaped before it
        // parses.
        if (i % 2) {
            ics += "X-HALVEX-TAVIMO-RESERVATION:[{\"@context\":\"http://"
                   "schema.org\"\\,\"@type\":\"TrainReservation\"\\,\"reservationNumber\":\"R"
                + n + "\"}]\r\n";
        }
        ics += "END:VEVENT\r\n";
    }
    return ics + "END:VCALENDAR\r\n";
}
} // namespace

static void BM_CalendarExport(benchmark::State &state)
{
    const auto ics = tripCalendar(int(state.range(0)));
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setHints(ExtractorEngine::KeepGenericCalendarEvents);
        engine.setData(ics);
        benchmark::DoNotOptimize(engine.extract());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalendarExport)->Arg(10)->Arg(200);

BENCHMARK_MAIN();
