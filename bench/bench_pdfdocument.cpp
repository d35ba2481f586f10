/*
 * Times four uses of a PDF: opening it, opening it and reading its text, reading the text in one
 * rectangle, and searching its images for barcodes. They share one generated document, which
 * ticket() builds on first use and keeps. Only the rectangle benchmark opens the document outside
 * its loop, so opening is left out there; the other three include opening and destroying it in
 * each iteration.
 */
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfdocument.h"
#include "formats/pdfimage.h"
#include "formats/pdfpage.h"
#include "shared/pdfwriter.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Tavimo;

namespace {
// A ticket as booking sites print it: a few pages of text lines, a logo
// image, a web link and a 2D barcode drawn as 1600 black squares.
QByteArray ticketPdf()
{
    constexpr int pageCount = 3;
    QByteArray barcode = "0 g\n";
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // In each row of 40 cells the sum takes every remainder modulo 5 eight times, so 16
            // cells are filled per row and 640 in all. In row 0 the first three remainders are 0,
            // 2 and 4, so only the first of those cells is drawn.
            if ((x * 7 + y * 3) % 5 < 2) {
                barcode += QByteArray::number(300 + 3 * x) + " " + QByteArray::number(300 + 3 * y) + " 3 3 re f\n";
            }
        }
    }
    // The position in the list sets the object number, counted from 1: catalog 1, page tree 2,
    // font 3, logo 4. References such as 3 0 R for the font depend on this order. The page tree
    // stays empty until the page numbers are known. The logo's 12288 bytes are 64 by 64 pixels of
    // 3 bytes each.
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        {},
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length "
        "12288 >>\nstream\n"
            + QByteArray(12288, '\x40') + "\nendstream",
    };
    QByteArray kids;
    for (int p = 0; p < pageCount; ++p) {
        QByteArray content = "q 80 0 0 80 40 740 cm /Logo Do Q\n";
        for (int line = 0; line < 40; ++line) {
            content += "BT /F1 10 Tf 40 " + QByteArray::number(700 - 15 * line) + " Td (Line "
                + QByteArray::number(line)
                + " of page: Frankfurt (Main) Hbf 08:15 - Berlin Hbf 12:19, ICE 597, Wagen 7, Platz 42) Tj ET\n";
        }
        if (p == 0) {
            content += barcode;
        }
        // The page takes the next free number and its content stream the one after: 5 and 6 for
        // the first page, 7 and 8 for the second. The two must therefore be appended in this
        // order, with nothing in between.
        const int pageObj = int(objects.size()) + 1;
        kids += QByteArray::number(pageObj) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents "
            + QByteArray::number(pageObj + 1)
            + " 0 R /Resources << /Font << /F1 3 0 R >> /XObject << /Logo 4 0 R >> >>"
              " /Annots [<< /Type /Annot /Subtype /Link /Rect [40 20 200 40] /A << /S /URI /URI "
              "(https://example.com/manage) >> >>] >>");
        objects.push_back(PdfWriter::stream({}, content));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>";
    return PdfWriter::document(objects);
}

const QByteArray &ticket()
{
    static const QByteArray data = ticketPdf();
    return data;
}
} // namespace

static void BM_Open(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(ticket()));
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(state.iterations() * ticket().size());
}
BENCHMARK(BM_Open);

// Every page rendered once: text, images, links and vector pictures.
static void BM_OpenAndText(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(ticket()));
        auto text = doc->text();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_OpenAndText);

static void BM_TextInRect(benchmark::State &state)
{
    // Declared before the page, so it is destroyed after it.
    const std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(ticket()));
    const auto page = doc->page(0);
    for (auto _ : state) {
        auto text = page.textInRect(0, 0, 0.5, 0.5);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TextInRect);

// What a barcode search does per page: filter by size, then decode.
static void BM_BarcodeCandidates(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(ticket()));
        for (int i = 0; i < doc->pageCount(); ++i) {
            const auto page = doc->page(i);
            for (int j = 0; j < page.imageCount(); ++j) {
                auto image = page.image(j);
                if (PdfBarcodeUtil::maybeBarcode(image, BarcodeDecoder::AnyBarcode)) {
                    // The hints are set before image() is called, so that they apply to this load.
                    image.setLoadingHints(PdfImage::AbortOnColor | PdfImage::ConvertToGrayscale);
                    auto img = image.image();
                    benchmark::DoNotOptimize(img);
                }
            }
        }
    }
}
BENCHMARK(BM_BarcodeCandidates);

BENCHMARK_MAIN();
