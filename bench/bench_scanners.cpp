// Throughput of the text scanners on a generated booking confirmation of about 100 KB.
#include "scripting/pricescanner.h"
#include "scripting/terminalscanner.h"
#include "scripting/timescanner.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Tavimo;

namespace {

// Lines as confirmations in several languages write them; %1 varies the numbers.
constexpr const char16_t *templates[] = {
    u"Booking reference ABC%1 - Flight LH %1 from Frankfurt, Terminal 1 to Paris Charles de Gaulle, Terminal 2E",
    u"Departure 18:%1 Arrival 20:15, boarding closes 17:50. Seat 12A, baggage 23 kg included.",
    u"Fare 1.234,%1 EUR, taxes and fees 56,78 EUR, total 1.291,%1 EUR",
    u"Abflug am 24.12.2023 18:30 ab München (T2), Ankunft 19:45 in Hamburg.",
    u"Prix total : 123,%1 € TTC. Départ à 8h05 depuis Nice (Aerogare 1).",
    u"Total paid: USD 1,%1.00 (including service fee of $ 12.00) at 10:30 p.m.",
    u"合計金額 12,%1円 出発 3時05分 成田空港 第2ターミナル",
    u"출발 오후 3시 5분, 요금 KRW 120,%1, 인천공항 T1",
    u"出发时间 下午3:05，票价 CNY 1,%1.5，到达 上午9點30分",
    u"Passenger: Müller/John MR, ticket 220-123456789%1, Madrid T-4S, dep 1830 Hrs",
    u"Your hotel: check-in from 15:00, check-out until 11:00, 3 nights 450,%1 CHF.",
    u"Ticket price: 89.%1 GBP / £89.%1, no refunds after 24.12.2023.",
};

// Built once, on the first call, and kept for the later ones. Templates are added in whole rounds
// until the UTF-8 form reaches 102400 bytes, so the text ends after a complete round, at or
// slightly above that size.
const QString &confirmationText()
{
    static const QString text = [] {
        QString t;
        int i = 0;
        while (t.toUtf8().size() < 100 * 1024) {
            for (const auto line : templates) {
                // i % 90 + 10 always has two digits, so the number does not change a line's
                // length: the first line gets 10, the 90th gets 99 and the 91st gets 10 again.
                // Every %1 within a line gets the same number.
                t += QString::fromUtf16(line).replace(QLatin1StringView("%1"), QString::number(i % 90 + 10))
                    + QLatin1Char('\n');
                ++i;
            }
        }
        return t;
    }();
    return text;
}

const QStringList &confirmationLines()
{
    // The text ends in a line break, so without SkipEmptyParts the list would end in an empty
    // line.
    static const auto lines = confirmationText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

// Counts UTF-8 bytes, not QString's UTF-16 units. The per-line benchmarks use the size of the
// whole text too, so their rates can be compared with those of a single scan. Call it after the
// loop, or the conversion is timed as well.
void setThroughput(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * confirmationText().toUtf8().size());
}

void BM_PriceScanner(benchmark::State &state)
{
    const PriceScanner scanner;
    const auto &text = confirmationText();
    std::vector<PriceScanner::Match> prices;
    for (auto _ : state) {
        // clear() keeps the capacity, so later iterations reuse the memory of earlier ones.
        prices.clear();
        scanner.scanAll(text, prices);
        benchmark::DoNotOptimize(prices.data());
    }
    setThroughput(state);
}

void BM_PriceScannerPerLine(benchmark::State &state)
{
    const PriceScanner scanner;
    const auto &lines = confirmationLines();
    for (auto _ : state) {
        for (const auto &line : lines) {
            benchmark::DoNotOptimize(scanner.scanHighest(line));
        }
    }
    setThroughput(state);
}

void BM_TimeScanner(benchmark::State &state)
{
    // Not const, unlike the price scanner: scan() leaves its matches in the object, where
    // results() reads them.
    TimeScanner scanner;
    const auto &text = confirmationText();
    for (auto _ : state) {
        scanner.scan(text);
        benchmark::DoNotOptimize(scanner.results().data());
    }
    setThroughput(state);
}

void BM_TimeScannerPerLine(benchmark::State &state)
{
    TimeScanner scanner;
    const auto &lines = confirmationLines();
    for (auto _ : state) {
        for (const auto &line : lines) {
            scanner.scan(line);
            benchmark::DoNotOptimize(scanner.results().data());
        }
    }
    setThroughput(state);
}

void BM_TerminalScannerPerLine(benchmark::State &state)
{
    // The first pattern is anchored to the start of its input, which suits single lines. The
    // second needs the end or a non-word character: it fits after "Terminal 2E" at the end of a
    // line, but not between the 2 and the E.
    const TerminalScanner scanner(u"^.*", u"(?:$|\\W)");
    const auto &lines = confirmationLines();
    for (auto _ : state) {
        for (const auto &line : lines) {
            benchmark::DoNotOptimize(scanner.scan(line));
        }
    }
    setThroughput(state);
}

// The text is counted once although three scanners read it. Compare the time per iteration, not
// the rate, with the sum of the three per-line benchmarks.
void BM_AllScannersPerLine(benchmark::State &state)
{
    const PriceScanner prices;
    TimeScanner times;
    const TerminalScanner terminals(u"^.*", u"(?:$|\\W)");
    const auto &lines = confirmationLines();
    for (auto _ : state) {
        for (const auto &line : lines) {
            benchmark::DoNotOptimize(prices.scanHighest(line));
            times.scan(line);
            benchmark::DoNotOptimize(times.results().data());
            benchmark::DoNotOptimize(terminals.scan(line));
        }
    }
    setThroughput(state);
}

} // namespace

BENCHMARK(BM_PriceScanner);
BENCHMARK(BM_PriceScannerPerLine);
BENCHMARK(BM_TimeScanner);
BENCHMARK(BM_TimeScannerPerLine);
BENCHMARK(BM_TerminalScannerPerLine);
BENCHMARK(BM_AllScannersPerLine);

BENCHMARK_MAIN();
