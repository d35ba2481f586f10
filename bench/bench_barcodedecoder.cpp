#define ZX_USE_UTF8 1

#include "formats/barcodedecoder.h"
#include "shared/barcodeimage.h"

#include <QImage>

#include <ZXing/ReadBarcode.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace Tavimo;

namespace {
// A 1000 x 1000 page with one binary Aztec ticket code, as a scanned ticket or PDF page image.
QByteArray binaryPayload()
{
    QByteArray payload;
    for (int i = 0; i < 256; ++i) {
        payload.push_back(char(i));
    }
    return payload;
}

QImage pageImage()
{
    const auto matrix = BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, binaryPayload(), true, QSize(300, 300));

    QImage image(1000, 1000, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    BarcodeImage::draw(matrix, image.bits(), image.bytesPerLine(), QPoint(350, 350));
    return image;
}

const auto requested = BarcodeDecoder::Aztec | BarcodeDecoder::AnyImage;

bool decodeWithDecoder(const QImage &image)
{
    BarcodeDecoder decoder;
    return decoder.decode(image, requested).contentType != 0;
}

// The library's options for @p types, as the decoder sets them.
ZXing::DecodeHints directHints(BarcodeDecoder::BarcodeTypes types)
{
    ZXing::DecodeHints hints;
    ZXing::BarcodeFormats formats;
    if (types & BarcodeDecoder::Aztec) {
        formats |= ZXing::BarcodeFormat::Aztec;
    }
    if (types & BarcodeDecoder::QRCode) {
        formats |= ZXing::BarcodeFormat::QRCode;
    }
    if (types & BarcodeDecoder::PDF417) {
        formats |= ZXing::BarcodeFormat::PDF417;
    }
    hints.setFormats(formats);
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setIsPure(!(types & (BarcodeDecoder::AnyImage | BarcodeDecoder::QRCode)));
    return hints;
}

// One run of the library on @p image, which must be grey or 32-bit RGB.
bool decodeDirectly(const QImage &image, const ZXing::DecodeHints &hints)
{
    const auto format
        = image.format() == QImage::Format_Grayscale8 ? ZXing::ImageFormat::Lum : ZXing::ImageFormat::BGRX;
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), format, int(image.bytesPerLine()));
    return ZXing::ReadBarcode(view, hints).isValid();
}

void BM_BarcodeDecoder(benchmark::State &state)
{
    const auto image = pageImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeWithDecoder(image));
    }
}
BENCHMARK(BM_BarcodeDecoder)->Unit(benchmark::kMillisecond);

void BM_ZXingDirect(benchmark::State &state)
{
    const auto image = pageImage();
    const auto hints = directHints(requested);
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeDirectly(image, hints));
    }
}
BENCHMARK(BM_ZXingDirect)->Unit(benchmark::kMillisecond);

// Both paths in one loop, so their ratio (decoder time / direct time) comes out as a counter
// that a busy machine disturbs far less than the times themselves. The decoder gets @p image,
// the library the same pixels in @p direct, a layout it reads as it is.
void compareWithDirect(
    benchmark::State &state, const QImage &image, const QImage &direct, BarcodeDecoder::BarcodeTypes types = requested)
{
    using Clock = std::chrono::steady_clock;
    const auto hints = directHints(types);
    Clock::duration decoderTime {};
    Clock::duration directTime {};
    bool agree = true;
    bool decoderFirst = true;
    for (auto _ : state) {
        // Each side goes first every other time, so neither gains from the other warming the caches.
        const auto runDecoder = [&] {
            const auto start = Clock::now();
            BarcodeDecoder decoder;
            const bool decoded = decoder.decode(image, types).contentType != 0;
            benchmark::DoNotOptimize(decoded);
            decoderTime += Clock::now() - start;
            return decoded;
        };
        const auto runDirect = [&] {
            const auto start = Clock::now();
            const bool decoded = decodeDirectly(direct, hints);
            benchmark::DoNotOptimize(decoded);
            directTime += Clock::now() - start;
            return decoded;
        };
        if (decoderFirst) {
            const bool decoded = runDecoder();
            agree = agree && decoded == runDirect();
        } else {
            const bool decoded = runDirect();
            agree = agree && decoded == runDecoder();
        }
        decoderFirst = !decoderFirst;
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["decoder_ms"] = ms(decoderTime);
    state.counters["direct_ms"] = ms(directTime);
    state.counters["ratio"] = directTime.count() > 0 ? double(decoderTime.count()) / double(directTime.count()) : 0.0;
    if (!agree) {
        state.SkipWithError("the decoder and the library disagree");
    }
}

void compareWithDirect(benchmark::State &state, const QImage &image)
{
    compareWithDirect(state, image, image);
}

void BM_DecoderToDirectRatio(benchmark::State &state)
{
    compareWithDirect(state, pageImage());
}
BENCHMARK(BM_DecoderToDirectRatio)->Unit(benchmark::kMillisecond);

// A repeated request for the same image is answered from the cache.
void BM_BarcodeDecoderCached(benchmark::State &state)
{
    const auto image = pageImage();
    BarcodeDecoder decoder;
    decoder.decode(image, requested);
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.decode(image, requested));
    }
}
BENCHMARK(BM_BarcodeDecoderCached);

// A 2000 x 1500 page render or scan, with a small text Aztec code placed by @p placement.
enum Placement
{
    Centred,
    Corner,
    NoCode
};

QImage largePage(Placement placement)
{
    QImage image(2000, 1500, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    if (placement == NoCode) {
        return image;
    }
    const auto matrix = BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, "TAVIMO ticket 4711", false, QSize(200, 200));
    const int x0 = placement == Centred ? (image.width() - matrix.width()) / 2 : image.width() - matrix.width() - 60;
    const int y0 = placement == Centred ? (image.height() - matrix.height()) / 2 : 60;
    BarcodeImage::draw(matrix, image.bits(), image.bytesPerLine(), QPoint(x0, y0));
    return image;
}

// One fresh decoder per iteration: the uncached cost of a page, as the image processor asks for it
// with the full-page hint (every type, every code), and for one Aztec code in a picture.
void BM_LargePageMulti(benchmark::State &state)
{
    const auto image = largePage(Placement(state.range(0)));
    int found = 0;
    for (auto _ : state) {
        BarcodeDecoder decoder;
        const auto results = decoder.decodeMulti(image, BarcodeDecoder::AnyBarcode | BarcodeDecoder::AnyImage);
        found = int(std::count_if(results.begin(), results.end(), [](const auto &r) { return r.contentType != 0; }));
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_LargePageMulti)->ArgName("centred0_corner1_none2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LargePageAztec(benchmark::State &state)
{
    const auto image = largePage(Placement(state.range(0)));
    bool found = false;
    for (auto _ : state) {
        BarcodeDecoder decoder;
        found = decoder.decode(image, requested).contentType != 0;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_LargePageAztec)->ArgName("centred0_corner1_none2")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// What a large page costs against one run of the library on the whole of it.
void BM_LargePageToDirectRatio(benchmark::State &state)
{
    compareWithDirect(state, largePage(Placement(state.range(0))));
}
BENCHMARK(BM_LargePageToDirectRatio)
    ->ArgName("centred0_corner1_none2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
// Cut-out codes as barcode generators write them and PDF files embed them: the same modules
// as 1-bit, palette, grey and RGB pixels, each against the library on grey or RGB pixels.
enum Code
{
    AztecCode,
    PDF417Code,
    QRCode
};

enum PixelLayout
{
    Mono,
    MonoLSB,
    Indexed,
    Grey,
    RGB
};

QImage cutOutCode(Code code)
{
    switch (code) {
    case AztecCode:
        return BarcodeImage::image(
            BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, binaryPayload(), true, QSize(332, 332)));
    case PDF417Code:
        return BarcodeImage::image(
            BarcodeImage::encode(ZXing::BarcodeFormat::PDF417, binaryPayload(), true, QSize(684, 234)));
    case QRCode:
        return BarcodeImage::image(
            BarcodeImage::encode(ZXing::BarcodeFormat::QRCode, binaryPayload(), true, QSize(492, 492)));
    }
    return {};
}

QImage inLayout(const QImage &grey, PixelLayout layout)
{
    switch (layout) {
    case Mono:
        return grey.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case MonoLSB:
        return grey.convertToFormat(QImage::Format_MonoLSB, Qt::ThresholdDither);
    case Indexed: {
        // A generator's palette: a few colours, not in the order of their brightness.
        QImage indexed(grey.size(), QImage::Format_Indexed8);
        indexed.setColorTable({ qRgb(200, 30, 30), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(30, 30, 200) });
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x) {
                indexed.scanLine(y)[x] = grey.constScanLine(y)[x] < 128 ? 2 : 1;
            }
        }
        return indexed;
    }
    case Grey:
        return grey;
    case RGB:
        return grey.convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

void BM_CutOutToDirectRatio(benchmark::State &state)
{
    const auto code = Code(state.range(0));
    const auto layout = PixelLayout(state.range(1));
    const auto grey = cutOutCode(code);
    const auto image = inLayout(grey, layout);
    const auto direct = layout == RGB ? image : grey;
    const BarcodeDecoder::BarcodeType types[]
        = { BarcodeDecoder::Aztec, BarcodeDecoder::PDF417, BarcodeDecoder::QRCode };
    state.counters["pixels"] = double(image.width()) * image.height();
    compareWithDirect(state, image, direct, types[code] | BarcodeDecoder::AnyImage);
}
BENCHMARK(BM_CutOutToDirectRatio)
    ->ArgNames({ "aztec0_pdf417_1_qr2", "mono0_lsb1_indexed2_grey3_rgb4" })
    ->ArgsProduct({ { AztecCode, PDF417Code, QRCode }, { Mono, MonoLSB, Indexed, Grey, RGB } })
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
