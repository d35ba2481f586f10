#include "processors/imagedocumentprocessor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "processors/builtinprocessor_p.h"

#include <QImage>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<ImageDocumentProcessor>(u"internal/qimage");
}

ExtractorDocumentNode ImageDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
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
    const auto wanted = engine->hints().testFlag(ExtractorEngine::ScanFullPageImages) ? BarcodeDecoder::AnyImage | BarcodeDecoder::AnyBarcode
                                                                                       : BarcodeDecoder::BarcodeTypes(BarcodeDecoder::AnyBarcode);
    appendBarcodeNodes(image, BarcodeDecoder::maybeBarcode(image.width(), image.height(), wanted), node, engine);
}

bool ImageDocumentProcessor::appendBarcodeNodes(const QImage &image, BarcodeDecoder::BarcodeTypes types, ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    const auto decoder = engine->barcodeDecoder();
    if (types & BarcodeDecoder::AnyImage) {
        bool added = false;
        for (const auto &result : decoder->decodeMulti(image, types)) {
            added |= appendBarcodeNode(result, parent, engine);
        }
        return added;
    }
    return appendBarcodeNode(decoder->decode(image, types), parent, engine);
}

bool ImageDocumentProcessor::appendBarcodeNode(const BarcodeDecoder::Result &result, ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    if (result.contentType == BarcodeDecoder::Result::None) {
        return false;
    }
    const bool isBinary = result.contentType & BarcodeDecoder::Result::ByteArray;
    const auto factory = engine->documentNodeFactory();
    const auto child = factory->createNode(isBinary ? result.toByteArray() : result.toString().toUtf8());

    // Only what was recognised as more than bytes or text needs the raw content kept beside it.
    const auto contentType = child.content().metaType();
    if (contentType == QMetaType::fromType<QByteArray>() || contentType == QMetaType::fromType<QString>()) {
        parent.appendChild(child);
        return true;
    }
    auto wrapper = factory->createNode(result.content, isBinary ? u"application/octet-stream" : u"text/plain");
    wrapper.appendChild(child);
    parent.appendChild(wrapper);
    return true;
}
