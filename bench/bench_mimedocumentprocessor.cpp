/*
 * Measures how long a new engine takes to extract from a multipart mail held in memory. The mail
 * is built once before the timed loop. Each iteration then creates an engine, hands it the same
 * bytes and extracts, so creating and destroying the engine count too.
 */
#include "engine/extractorengine.h"
#include "shared/benchmain.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {
// A booking confirmation as mail clients send it: text, HTML and a base64 attachment.
QByteArray confirmationMail()
{
    QByteArray text;
    for (int i = 0; i < 200; ++i) {
        text += "Flight XY" + QByteArray::number(100 + i) + " from Berlin to Vienna, departing 10:00, seat 12A\n";
    }
    // Seven is odd, so i * 7 modulo 256 runs through all 256 byte values before it repeats. The
    // 60000 bytes become 80000 base64 characters on a single line.
    QByteArray attachment(60000, '\0');
    for (qsizetype i = 0; i < attachment.size(); ++i) {
        attachment[i] = static_cast<char>(i * 7);
    }
    return "From: Airline <booking@example.org>\nSubject: Your booking\nDate: Tue, 03 Mar 2026 10:00:00 +0100\n"
           "Content-Type: multipart/mixed; boundary=outer\n\n"
           "--outer\nContent-Type: multipart/alternative; boundary=alt\n\n"
           "--alt\nContent-Type: text/plain; charset=utf-8\n\n"
        + text + "\n--alt\nContent-Type: text/html\n\n<html><body><pre>" + text
        + "</pre></body></html>\n--alt--\n"
          "--outer\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n"
          "Content-Disposition: attachment; filename=\"data.bin\"\n\n"
        + attachment.toBase64() + "\n--outer--\n";
}

void expandMail(benchmark::State &state)
{
    const auto data = confirmationMail();
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(data);
        benchmark::DoNotOptimize(engine.extract());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * data.size());
}
BENCHMARK(expandMail);
} // namespace

TAVIMO_BENCHMARK_MAIN()
