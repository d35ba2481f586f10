/*
 * Decodes image data and searches the picture for barcodes, which are appended as children by a
 * shared helper. The decoded QImage is the node content, so images handed over already decoded
 * take the same path through expandChildren().
 */
#include "processors/imagedocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "processors/barcodenodes_p.h"
#include "processors/builtinprocessor_p.h"

#include <QImage>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<ImageDocumentProcessor>(u"internal/qimage");
}

ExtractorDocumentNode ImageDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // No format is given, so QImage works it out from the data; a null image means that it could
    // not be decoded.
    const auto image = QImage::fromData(encodedData);
    if (image.isNull()) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(image);
    return node;
}

void ImageDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    // An image the PDF processor already searched keeps what it found.
    if (!node.childNodes().empty()) {
        return;
    }
    const auto image = node.content().value<QImage>();
    const auto wanted = engine->hints().testFlag(ExtractorEngine::ScanFullPageImages)
        ? BarcodeDecoder::AnyImage | BarcodeDecoder::AnyBarcode
        : BarcodeDecoder::BarcodeTypes(BarcodeDecoder::AnyBarcode);
    // The image's width and height narrow the wanted barcode types before the pixels are searched.
    Internal::appendBarcodeNodes(
        image, BarcodeDecoder::maybeBarcode(image.width(), image.height(), wanted), node, engine);
}
