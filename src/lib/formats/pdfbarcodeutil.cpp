/*
 * Narrows a set of barcode types step by step, each test clearing the types it rules out. The
 * displayed size comes first, then the source's own size, then the displayed shape, and for vector
 * images the number of path elements; an image rejected by the first test skips the rest.
 */
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfimage.h"

#include <algorithm>

using namespace Tavimo;

// Sizes in points as displayed on the page; printed ticket barcodes are
// between about 1 and 9 cm on their long side.
BarcodeDecoder::BarcodeTypes PdfBarcodeUtil::maybeBarcode(const PdfImage &image, BarcodeDecoder::BarcodeTypes hint)
{
    const int w = image.width();
    const int h = image.height();
    const int maxSize = std::max(w, h);
    const int minSize = std::min(w, h);
    if (maxSize < 36 || minSize > 252) {
        return {};
    }

    auto types = hint;
    if (maxSize <= 252) {
        // The short side decides: 100 by 15 loses both groups, 100 by 24 keeps the 1D types, and
        // 100 by 28 keeps everything in the hint.
        if (minSize <= 19) {
            types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any2D | BarcodeDecoder::Any1D);
        } else if (minSize < 28) {
            types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any2D);
        }
    } else if (maxSize <= 272) {
        // Slightly too long for 2D types, so 260 by 60 keeps only 1D ones.
        types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any2D);
        if (minSize <= 19) {
            types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any1D);
        }
    } else {
        types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any2D | BarcodeDecoder::Any1D);
    }

    types = BarcodeDecoder::isPlausibleSize(image.sourceWidth(), image.sourceHeight(), types);
    types = BarcodeDecoder::isPlausibleAspectRatio(w, h, types);
    if (image.isVectorImage()) {
        types = maybeVectorBarcode(image.pathElementsCount(), types);
    }
    return types;
}

BarcodeDecoder::BarcodeTypes PdfBarcodeUtil::maybeVectorBarcode(
    int pathElementsCount, BarcodeDecoder::BarcodeTypes hint)
{
    auto types = hint;
    // The two ranges overlap: 180 elements leave only 1D types, 300 leave both groups, and 5000
    // leave only 2D types.
    if (pathElementsCount < 200 || pathElementsCount > 20000) {
        types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any2D);
    }
    if (pathElementsCount < 150 || pathElementsCount > 400) {
        types &= ~BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Any1D);
    }
    return types;
}
