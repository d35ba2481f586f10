#pragma once

#include "engine/extractordocumentprocessor.h"
#include "formats/barcodedecoder.h"

class QImage;

namespace Tavimo {

/** Decoded images, whose barcodes become child nodes. */
class TAVIMO_EXPORT ImageDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;

    /** Decodes the barcodes of @p types in @p image and appends a child to @p parent for
     *  each; every one found when @p types contains AnyImage, else the first. True when any had content. */
    static bool appendBarcodeNodes(const QImage &image, BarcodeDecoder::BarcodeTypes types, ExtractorDocumentNode &parent, const ExtractorEngine *engine);
    /** Appends the node made from @p result to @p parent; a recognised ticket is wrapped
     *  in a node holding the raw barcode content. False for a result without content. */
    static bool appendBarcodeNode(const BarcodeDecoder::Result &result, ExtractorDocumentNode &parent, const ExtractorEngine *engine);
};
}
