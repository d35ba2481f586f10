// Documents per second through whole engines, one per thread, with the MIME
// type detected as for documents handed over without one. Compare the rate at
// 8 threads with 8 times the rate at 1 thread: what is missing is lost to
// process-wide locks.

#include "engine/extractorengine.h"
#include "shared/benchmain.h"
#include "shared/bookingpage.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {

// The same booking as a mail with a text and an HTML part.
QByteArray confirmationMail()
{
    return "Return-Path: <booking@example.org>\nFrom: Example Air <booking@example.org>\n"
           "Subject: Your booking Q7XK2P\nDate: Tue, 03 Mar 2026 10:00:00 +0100\nMIME-Version: 1.0\n"
           "Content-Type: multipart/alternative; boundary=alt\n\n"
           "--alt\nContent-Type: text/plain; charset=utf-8\n\n"
           "Flight EX4711 from Berlin to Lisbon on 14 March 2027, departing 07:25.\n"
           "--alt\nContent-Type: text/html; charset=utf-8\n\n"
        + TestSupport::bookingConfirmationHtml(8 * 1024) + "\n--alt--\n";
}

void extractEach(benchmark::State &state, const QByteArray &data, QStringView mimeType)
{
    ExtractorEngine engine;
    for (auto _ : state) {
        engine.setData(data, {}, mimeType);
        benchmark::DoNotOptimize(engine.extract());
        engine.clear();
    }
    state.SetItemsProcessed(state.iterations());
}

void htmlDetected(benchmark::State &state)
{
    static const auto page = TestSupport::bookingConfirmationHtml(8 * 1024);
    extractEach(state, page, {});
}

void htmlGiven(benchmark::State &state)
{
    static const auto page = TestSupport::bookingConfirmationHtml(8 * 1024);
    extractEach(state, page, u"text/html");
}

void mailDetected(benchmark::State &state)
{
    static const auto mail = confirmationMail();
    extractEach(state, mail, {});
}

void mailGiven(benchmark::State &state)
{
    static const auto mail = confirmationMail();
    extractEach(state, mail, u"message/rfc822");
}

// Real time: the rate of all threads together per second of wall-clock time.
BENCHMARK(htmlDetected)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(htmlGiven)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(mailDetected)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(mailGiven)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
} // namespace

TAVIMO_BENCHMARK_MAIN()
