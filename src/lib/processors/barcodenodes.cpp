/*
 * Turns decoded barcodes into child nodes whose content depends on what the engine's node factory
 * makes of their bytes. The image overload runs the decoder and hands its results to the overload
 * for one barcode, which builds the nodes and reports whether it added one.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "processors/barcodenodes_p.h"

#include <QImage>

using namespace Tavimo;

bool Internal::appendBarcodeNodes(const QImage &image, BarcodeDecoder::BarcodeTypes types,
    ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    const auto decoder = engine->barcodeDecoder();
    if (types & BarcodeDecoder::AnyImage) {
        bool found = false;
        for (const auto &result : decoder->decodeMulti(image, types)) {
            // The call has to run for each result, even once found is true; a short-circuiting ||
            // would drop the barcodes after the first match.
            found |= appendBarcodeNode(result, parent, engine);
        }
        return found;
    }
    return appendBarcodeNode(decoder->decode(image, types), parent, engine);
}

bool Internal::appendBarcodeNode(
    const BarcodeDecoder::Result &result, ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    if (result.contentType == BarcodeDecoder::Result::None) {
        return false;
    }
    const bool binary = result.contentType & BarcodeDecoder::Result::ByteArray;
    const auto factory = engine->documentNodeFactory();
    // Text goes in as UTF-8 bytes, so that it takes the same path through the factory as binary
    // content.
    const auto child = factory->createNode(binary ? result.content.toByteArray() : result.content.toString().toUtf8());
    const auto contentType = child.content().metaType();
    // A child that still holds plain bytes or text was not recognised as a document, and a wrapper
    // would only store the same content twice.
    if (contentType == QMetaType::fromType<QByteArray>() || contentType == QMetaType::fromType<QString>()) {
        parent.appendChild(child);
        return true;
    }
    // A recognised document stays reachable under a node holding the raw barcode content.
    auto wrapper = factory->createNode(result.content, binary ? u"application/octet-stream" : u"text/plain");
    wrapper.appendChild(child);
    parent.appendChild(wrapper);
    return true;
}
