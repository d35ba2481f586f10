#pragma once

#include "formats/barcodedecoder.h"

class QImage;

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorEngine;

namespace Internal {
/** Decodes the barcodes of @p types in @p image and appends one child per barcode to @p parent;
 *  true when any barcode had content. */
bool appendBarcodeNodes(const QImage &image, BarcodeDecoder::BarcodeTypes types, ExtractorDocumentNode &parent,
    const ExtractorEngine *engine);
/** Appends the node for one decoded barcode to @p parent; false when it has no content. */
bool appendBarcodeNode(
    const BarcodeDecoder::Result &result, ExtractorDocumentNode &parent, const ExtractorEngine *engine);
} // namespace Internal
} // namespace Tavimo
