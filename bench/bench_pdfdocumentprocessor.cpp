/*
 * Measures full extraction from a generated three-page PDF ticket, with a new engine in each
 * iteration. The PDF, including its encoded QR image, is built before the loop and is not timed.
 */
#include "engine/extractorengine.h"
#include "shared/barcodeimage.h"
#include "shared/benchmain.h"
#include "shared/pdfwriter.h"

#include <QJsonArray>

#include <benchmark/benchmark.h>

using namespace Tavimo;
using namespace PdfWriter;

namespace {
QByteArray qrImage()
{
    const auto code
        = BarcodeImage::encode(ZXing::BarcodeFormat::QRCode, "TICKET 4711 SEAT 12A COACH 7", false, QSize(120, 120));
    return grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code));
}

// A three-page ticket: lines of text on each page, the same QR code on every page and a small logo.
QByteArray ticketPdf()
{
    QList<PageSpec> pages;
    for (int p = 0; p < 3; ++p) {
        QByteArray content = drawImage("Im1", 120, 120, 400, 600) + drawImage("Im2", 40, 40, 40, 760);
        for (int line = 0; line < 40; ++line) {
            // The 40 lines run from height 700 down to 115 in steps of 15.
            content
                += textAt(40, 700 - 15 * line, "Frankfurt Hbf 08:15 - Berlin Hbf 12:19, ICE 597, Wagen 7, Platz 42");
        }
        pages.push_back({ content });
    }
    // The order of the images gives the names used in the page content: the QR code is Im1 and the
    // logo Im2.
    return makePdf(pages, {}, { qrImage(), grayImage(64, 64) });
}

void BM_ExtractPdf(benchmark::State &state)
{
    const auto pdf = ticketPdf();
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(pdf);
        benchmark::DoNotOptimize(engine.extract());
    }
}
BENCHMARK(BM_ExtractPdf)->Unit(benchmark::kMillisecond);
} // namespace

TAVIMO_BENCHMARK_MAIN()
