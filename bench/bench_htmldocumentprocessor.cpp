/*
 * Measures the whole extraction of one generated HTML page, from setData() to the result of
 * extract(). The page is built once before the loop, while the engine is created anew in each
 * iteration, so nothing left in an engine by an earlier run can shorten a later one, and engine
 * setup counts towards the time.
 */
#include "engine/extractorengine.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {
// A confirmation page carrying its booking both as JSON-LD (with the usual
// trailing-comma mistake, so the repair runs) and as microdata, about 40 KB.
QByteArray bookingPage()
{
    QByteArray html = "<!DOCTYPE html><html><head><title>Your booking</title></head><body>";
    for (int i = 0; html.size() < 40 * 1024; ++i) {
        const auto n = QByteArray::number(i);
        // In microdata the value of a meta element is its content attribute and that of a time
        // element its datetime, so "1 March" is display text. The inner itemscope makes the hotel
        // the value of reservationFor, not a second set of properties on the reservation.
        html += "<script type=\"application/ld+json\">{\"@context\": \"http://schema.org\", \"@type\": "
                "\"FlightReservation\",\n"
                "\"reservationNumber\": \"ABC"
            + n
            + "\",\n}</script>"
              "<div itemscope itemtype=\"http://schema.org/LodgingReservation\"><span itemprop=\"reservationNumber\">L"
            + n
            + "</span><div itemprop=\"reservationFor\" itemscope itemtype=\"http://schema.org/LodgingBusiness\">"
              "<span itemprop=\"name\">Hotel "
            + n
            + "</span><meta itemprop=\"telephone\" content=\"+49 30 1234\"></div>"
              "<time itemprop=\"checkinTime\" datetime=\"2027-03-01T15:00\">1 March</time></div>"
              "<table><tr><td>Filler text for row "
            + n + "</td><td><a href=\"https://example.com/" + n + "\">Manage</a></td></tr></table>";
    }
    return html + "</body></html>";
}
} // namespace

static void BM_EmbeddedSchemaData(benchmark::State &state)
{
    const auto html = bookingPage();
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(html, {}, u"text/html");
        benchmark::DoNotOptimize(engine.extract());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * html.size());
}
BENCHMARK(BM_EmbeddedSchemaData);

BENCHMARK_MAIN();
