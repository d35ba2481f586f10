// Barcode decoding of small arbitrary images.
#include "fuzzsetup.h"

#include "formats/barcodedecoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>

#include <algorithm>

using namespace Tavimo;

namespace {
// The decoder library is not instrumented, so coverage cannot lead the fuzzer to
// code-like pictures; drawing the bytes as square modules gets there far more often.
void drawModules(QImage &img, const std::vector<uchar> &bits, int moduleSize, int quietZone)
{
    img.fill(Qt::white);
    // At least one column is kept even where the quiet zone eats the whole width: width 5 with a
    // zone of 4 gives -3, raised to 1. A width of 96 with the same zone and modules of 4 pixels
    // gives 88 / 4 = 22.
    const int columns = std::max(1, (img.width() - 2 * quietZone) / moduleSize);
    const int rows = std::max(1, (img.height() - 2 * quietZone) / moduleSize);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Modules are numbered row by row and take their bits lowest first, starting over when
            // the bytes run out. With two bytes, module 10 reads bit 2 of the second byte and
            // module 16 is back at bit 0 of the first.
            const auto bit = size_t(r) * size_t(columns) + size_t(c);
            // The test for empty input must come first, as the modulo would otherwise divide by
            // zero.
            if (bits.empty() || !((bits[(bit / 8) % bits.size()] >> (bit % 8)) & 1)) {
                continue;
            }
            // Clipping matters for the forced single module, which can reach past the edge of a
            // tiny image or lie wholly outside it.
            for (int y = quietZone + r * moduleSize; y < std::min(img.height(), quietZone + (r + 1) * moduleSize);
                 ++y) {
                for (int x = quietZone + c * moduleSize; x < std::min(img.width(), quietZone + (c + 1) * moduleSize);
                     ++x) {
                    img.setPixel(x, y, 0);
                }
            }
        }
    }
}

// The bytes as they come, repeated so that a short input still paints the whole image.
void fillPixels(QImage &img, const std::vector<uchar> &pixels)
{
    // A QImage made from a size starts with uninitialised memory, and empty input skips the loop
    // below, so this fill is what defines the pixels then.
    img.fill(0xffffffff);
    const auto bytes = std::min<qsizetype>(img.sizeInBytes(), static_cast<qsizetype>(pixels.size()));
    // The loop runs over the raw buffer, including any padding at the end of scan lines. Three
    // input bytes fill eight image bytes as 0 1 2 0 1 2 0 1.
    for (qsizetype i = 0; bytes > 0 && i < img.sizeInBytes(); ++i) {
        img.bits()[i] = pixels[static_cast<size_t>(i % bytes)];
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The provider takes integers from the end of the input and the remaining bytes from its
    // front, so the settings sit behind the pixel data. Changing the order of these calls changes
    // what existing corpus files mean.
    FuzzedDataProvider fdp(data, size);
    const auto types = BarcodeDecoder::BarcodeTypes::fromInt(fdp.ConsumeIntegral<uint8_t>());
    BarcodeDecoder::maybeBarcode(fdp.ConsumeIntegral<int>(), fdp.ConsumeIntegral<int>(), types);

    // small images keep each run fast
    const auto width = fdp.ConsumeIntegralInRange(1, 96);
    const auto height = fdp.ConsumeIntegralInRange(1, 96);
    const bool modules = fdp.ConsumeBool();
    const auto moduleSize = fdp.ConsumeIntegralInRange(1, 4);
    const auto quietZone = fdp.ConsumeIntegralInRange(0, 4);
    static constexpr QImage::Format formats[] = { QImage::Format_Mono, QImage::Format_Grayscale8, QImage::Format_RGB32,
        QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Indexed8 };
    QImage img(width, height, modules ? QImage::Format_Grayscale8 : fdp.PickValueInArray(formats));
    // The two palette formats need a colour table before their pixel values mean a colour.
    // Indexed8 gets all 256 entries, so that no input byte is an index out of range.
    if (img.format() == QImage::Format_Mono) {
        img.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    } else if (img.format() == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) {
            table.push_back(qRgb(i, i, i));
        }
        img.setColorTable(table);
    }
    const auto bytes = fdp.ConsumeRemainingBytes<uchar>();
    if (modules) {
        drawModules(img, bytes, moduleSize, quietZone);
    } else {
        fillPixels(img, bytes);
    }

    BarcodeDecoder decoder;
    const auto result = decoder.decode(img, types);
    result.toByteArray();
    result.toString();
    decoder.decodeMulti(img, types);
    decoder.decodeString(img, types);
    decoder.decodeBinary(img, types);
    return 0;
}
