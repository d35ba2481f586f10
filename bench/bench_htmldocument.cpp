/*
 * Times three kinds of work on one generated mail: parsing it, running XPath expressions over the
 * parsed tree, and collecting the text of its rows or of the whole tree. The benchmarks take the
 * same bytes from mail(), so their figures describe one input. Outside BM_Parse the document is
 * parsed before the timed loop, which keeps the parse out of the result.
 */
#include "formats/htmldocument.h"
#include "formats/htmlelement.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Tavimo;

namespace {
// A booking confirmation as mail clients produce it: nested layout tables,
// inline styles, entities and a lot of filler, about 20 KB.
QByteArray bookingMail()
{
    QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Your booking</title>"
                      "<style>td { font-family: sans-serif; } .muted { color: #777; }</style></head><body>"
                      "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"background:#eee\"><tr><td>"
                      "<table width=\"600\" align=\"center\" style=\"background:#fff\">";
    // The size is tested before a round, so the body ends at or just above 19 * 1024 bytes and the
    // closing tags come on top. A round adds two table rows.
    for (int i = 0; html.size() < 19 * 1024; ++i) {
        const auto n = QByteArray::number(i);
        html += "<tr><td class=\"muted\" style=\"padding:4px 8px\">Flight&nbsp;" + n
            + "</td><td style=\"padding:4px 8px\"><b>LH " + QByteArray::number(400 + i)
            + "</b><br>Frankfurt &rarr; New York</td>"
              "<td style=\"padding:4px 8px\" align=\"right\">Seat "
            + n
            + "A<br>&euro;&nbsp;1.234,56</td></tr>"
              "<tr><td colspan=\"3\"><a href=\"https://example.com/manage?booking=ABC"
            + n + "&amp;lang=en\" style=\"color:#06c\">Manage booking</a><!-- tracking " + n + " --></td></tr>";
    }
    html += "</table></td></tr></table><p>Thank you for flying with us.</p></body></html>";
    return html;
}

const QByteArray &mail()
{
    static const QByteArray data = bookingMail();
    return data;
}
} // namespace

static void BM_Parse(benchmark::State &state)
{
    for (auto _ : state) {
        // The unique_ptr frees the document at the end of the iteration, so the time covers
        // building the tree and tearing it down.
        std::unique_ptr<HtmlDocument> doc(HtmlDocument::fromData(mail()));
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(state.iterations() * mail().size());
}
BENCHMARK(BM_Parse);

static void BM_XPath(benchmark::State &state, const char *expression)
{
    const std::unique_ptr<HtmlDocument> doc(HtmlDocument::fromData(mail()));
    const auto xpath = QString::fromLatin1(expression);
    for (auto _ : state) {
        auto result = doc->eval(xpath);
        benchmark::DoNotOptimize(result);
    }
}
// Matches rows of the inner table alone, because the outer one has no table above it.
BENCHMARK_CAPTURE(BM_XPath, rows, "//table//table/tr");
BENCHMARK_CAPTURE(BM_XPath, links, "//a[starts-with(@href, 'https://')]");
BENCHMARK_CAPTURE(BM_XPath, count, "count(//td[@colspan])");
// Flights count up from LH 400, so 'LH 42' first fits at i = 20, and string() returns the text of
// that first match, LH 420.
BENCHMARK_CAPTURE(BM_XPath, string, "string(//b[contains(., 'LH 42')])");

static void BM_RowTexts(benchmark::State &state)
{
    const std::unique_ptr<HtmlDocument> doc(HtmlDocument::fromData(mail()));
    const auto rows = doc->eval(QStringLiteral("//table//table/tr")).toList();
    for (auto _ : state) {
        // One iteration walks the whole list, so the reported time is for the rows together, not
        // for one.
        for (const auto &row : rows) {
            auto text = row.value<HtmlElement>().recursiveContent();
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_RowTexts);

static void BM_RecursiveContent(benchmark::State &state)
{
    const std::unique_ptr<HtmlDocument> doc(HtmlDocument::fromData(mail()));
    const auto root = doc->root();
    for (auto _ : state) {
        auto text = root.recursiveContent();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecursiveContent);

BENCHMARK_MAIN();
