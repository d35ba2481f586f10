#define ZX_USE_UTF8 1

#include "formats/barcodedecoder.h"

#include <QImage>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Tavimo;

namespace {
// A 1000 x 1000 page with one binary Aztec ticket code, as a scanned ticket or PDF page image.
QImage pageImage()
{
    std::wstring payload;
    for (int i = 0; i < 256; ++i) {
        payload.push_back(wchar_t(i));
    }
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Aztec);
    writer.setEncoding(ZXing::CharacterSet::BINARY);
    const auto matrix = writer.encode(payload, 300, 300);

    QImage image(1000, 1000, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < matrix.height(); ++y) {
        auto line = image.scanLine(y + 350);
        for (int x = 0; x < matrix.width(); ++x) {
            line[x + 350] = matrix.get(x, y) ? 0 : 0xff;
        }
    }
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

// Both paths in one loop, so their ratio (decoder time / direct time) comes out as a counter.
void BM_DecoderToDirectRatio(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const auto image = pageImage();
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
} // namespace

BENCHMARK_MAIN();
