#include "engine/extractorengine.h"
#include "pdfwriter_p.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QCoreApplication>
#include <QJsonArray>

#include <benchmark/benchmark.h>

using namespace Tavimo;
using namespace PdfWriter;

namespace {
QByteArray qrImage()
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    const auto matrix = writer.encode(L"TICKET 4711 SEAT 12A COACH 7", 120, 120);
    QByteArray pixels;
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            pixels.push_back(matrix.get(x, y) ? '\x00' : '\xff');
        }
    }
    return stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(matrix.width()) + " /Height "
            + QByteArray::number(matrix.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
        pixels);
}

// A three-page ticket: lines of text on each page, the same QR code on every page and a small logo.
QByteArray ticketPdf()
{
    QList<PageSpec> pages;
    for (int p = 0; p < 3; ++p) {
        QByteArray content = drawImage("Im1", 120, 120, 400, 600) + drawImage("Im2", 40, 40, 40, 760);
        for (int line = 0; line < 40; ++line) {
            content
                += textAt(40, 700 - 15 * line, "Frankfurt Hbf 08:15 - Berlin Hbf 12:19, ICE 597, Wagen 7, Platz 42");
        }
        pages.push_back({ content });
    }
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
