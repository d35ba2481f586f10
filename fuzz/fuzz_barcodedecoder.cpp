// Barcode decoding of small arbitrary images.
#include "fuzzsetup.h"

#include "formats/barcodedecoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>

using namespace Tavimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const auto types = BarcodeDecoder::BarcodeTypes::fromInt(fdp.ConsumeIntegral<uint8_t>());
    BarcodeDecoder::maybeBarcode(fdp.ConsumeIntegral<int>(), fdp.ConsumeIntegral<int>(), types);

    // small images keep each run fast; the pixels are taken as they come
    const auto width = fdp.ConsumeIntegralInRange(1, 96);
    const auto height = fdp.ConsumeIntegralInRange(1, 96);
    static constexpr QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Indexed8};
    QImage img(width, height, fdp.PickValueInArray(formats));
    if (img.format() == QImage::Format_Mono) {
        img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    } else if (img.format() == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) {
            table.push_back(qRgb(i, i, i));
        }
        img.setColorTable(table);
    }
    const auto pixels = fdp.ConsumeRemainingBytes<uchar>();
    const auto bytes = std::min<qsizetype>(img.sizeInBytes(), static_cast<qsizetype>(pixels.size()));
    img.fill(0xffffffff);
    // expand the fuzzer's bytes so a short input still paints the whole image
    for (qsizetype i = 0; bytes > 0 && i < img.sizeInBytes(); ++i) {
        img.bits()[i] = pixels[static_cast<size_t>(i % bytes)];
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
