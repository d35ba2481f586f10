#pragma once

#include "tavimo_export.h"

#include "formats/barcodedecoder.h"

namespace Tavimo {

class PdfImage;

/** Which barcodes an image of a PDF page could hold, judged from its sizes
 *  alone, so that most images never need decoding. */
namespace PdfBarcodeUtil {
/** The subset of @p hint that @p image could hold; 0 for none. */
TAVIMO_EXPORT BarcodeDecoder::BarcodeTypes maybeBarcode(const PdfImage &image, BarcodeDecoder::BarcodeTypes hint);
/** The subset of @p hint a vector picture of @p pathElementsCount path elements could hold. */
TAVIMO_EXPORT BarcodeDecoder::BarcodeTypes maybeVectorBarcode(int pathElementsCount, BarcodeDecoder::BarcodeTypes hint);
} // namespace PdfBarcodeUtil

} // namespace Tavimo
