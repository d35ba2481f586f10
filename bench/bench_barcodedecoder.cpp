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
QImage pageImage()
{
    QByteArray payload;
    for (int i = 0; i < 256; ++i) {
        payload.push_back(char(i));
    }
    const auto matrix = BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, payload, true, QSize(300, 300));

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

// The same request made to the library directly: the options the decoder uses for a picture.
bool decodeDirectly(const QImage &image)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Aztec);
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setIsPure(false);
    const ZXing::ImageView view(
        image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeDirectly(image));
    }
}
BENCHMARK(BM_ZXingDirect)->Unit(benchmark::kMillisecond);

// Both paths in one loop, so their ratio (decoder time / direct time) comes out as a counter
// that a busy machine disturbs far less than the times themselves.
void compareWithDirect(benchmark::State &state, const QImage &image)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration decoderTime {};
    Clock::duration directTime {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(decodeWithDecoder(image));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(decodeDirectly(image));
        const auto t2 = Clock::now();
        decoderTime += t1 - t0;
        directTime += t2 - t1;
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["decoder_ms"] = ms(decoderTime);
    state.counters["direct_ms"] = ms(directTime);
    state.counters["ratio"] = directTime.count() > 0 ? double(decoderTime.count()) / double(directTime.count()) : 0.0;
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
} // namespace

BENCHMARK_MAIN();
