/*
 * Parses HTML into a document held by the node and draws on it in several steps. expandChildren()
 * adds embedded images and the page text as children, beforeExtractors() adds the structured data
 * as results, and afterExtractors() uses the text to fill in prices. The steps depend on the order
 * of the children: the text must stay the last one. releaseNode() is the counterpart of the
 * ownership taken in nodeFromDocument().
 */
#include "processors/htmldocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "formats/htmldocument.h"
#include "postprocess/stringutil.h"
#include "processors/builtinprocessor_p.h"
#include "processors/htmlelementwalk_p.h"
#include "processors/htmlschemadata_p.h"
#include "processors/ownedobjectcontent_p.h"
#include "scripting/pricepoststep.h"

#include <QJSEngine>

using namespace Tavimo;

using HtmlDocumentContent = Internal::OwnedObjectContent<HtmlDocument>;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<HtmlDocumentProcessor>(u"text/html");

// Takes ownership of @p doc; pages without a single element are no HTML worth reading.
ExtractorDocumentNode nodeFromDocument(HtmlDocument *doc)
{
    // Deleting a null pointer does nothing, so a failed parse and a page without elements can
    // share this branch.
    if (!doc || doc->root().firstChild().isNull()) {
        delete doc;
        return {};
    }
    ExtractorDocumentNode node;
    HtmlDocumentContent::setOwned(node, doc);
    return node;
}

// Only PNG data URLs are taken: those are where pages put barcodes.
void appendInlineImage(ExtractorDocumentNode &node, const ExtractorEngine *engine, const QString &src)
{
    const auto comma = src.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return;
    }
    constexpr qsizetype schemeLength = 5; // "data:"
    // For "data:image/png;base64,AAAA" the comma is at 21, so 16 characters from position 5 give
    // "image/png" and "base64". The caller has checked the "data:" prefix, which holds no comma,
    // so the length cannot be negative.
    const auto header = QStringView(src).mid(schemeLength, comma - schemeLength).split(QLatin1Char(';'));
    if (header.first() != QLatin1String("image/png")) {
        return;
    }
    auto payload = QStringView(src).mid(comma + 1).toUtf8();
    // Without parameters the last part is the media type itself, and the payload stays as it is.
    if (header.last() == QLatin1String("base64")) {
        payload = QByteArray::fromBase64(payload.trimmed());
    }
    node.appendChild(engine->documentNodeFactory()->createNode(payload, {}, u"image/png"));
}
} // namespace

HtmlDocumentProcessor::HtmlDocumentProcessor()
{
    HtmlDocumentContent::registerConverters();
}

bool HtmlDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // Either test is enough: markup is recognised without a file name, and a page that starts with
    // other text is still taken by its extension.
    return StringUtil::startsWithAfterSpace(encodedData, "<")
        || fileName.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

ExtractorDocumentNode HtmlDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    return nodeFromDocument(HtmlDocument::fromData(encodedData));
}

ExtractorDocumentNode HtmlDocumentProcessor::nodeFromContent(const QVariant &decodedData) const
{
    if (decodedData.metaType() == QMetaType::fromType<QString>()) {
        return nodeFromDocument(HtmlDocument::fromString(decodedData.toString()));
    }
    return ExtractorDocumentProcessor::nodeFromContent(decodedData);
}

void HtmlDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    // Without a document no child is added, and afterExtractors() then stops at its check for
    // children.
    const auto doc = document(node);
    if (!doc) {
        return;
    }
    const auto root = doc->root();
    Internal::walkElements(root, [&node, engine](const HtmlElement &element) {
        if (element.name() == QLatin1String("img")) {
            const auto src = element.attribute(QStringLiteral("src"));
            // Images that are only linked are skipped; nothing is fetched from here.
            if (src.startsWith(QLatin1String("data:"))) {
                appendInlineImage(node, engine, src);
            }
        }
        // Returning true makes the walk descend into each element, so images are found at any
        // depth.
        return true;
    });
    // The page text comes last, where the price step after the extractors expects it.
    node.appendChild(engine->documentNodeFactory()->createNode(QVariant(root.recursiveContent()), u"text/plain"));
}

void HtmlDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto doc = document(node);
    // A document passed in by a caller has not been through the check in nodeFromDocument(), so
    // its root can be null.
    if (!doc || doc->root().isNull()) {
        return;
    }
    node.addResult(ExtractorResult(HtmlSchemaData::extract(doc->root())));
}

void HtmlDocumentProcessor::afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto &children = node.childNodes();
    // back() needs at least one child, and without a result there is nothing to put a price in.
    if (children.empty() || node.result().isEmpty()) {
        return;
    }
    // The last child is taken to be the page text; a child appended after expandChildren() would
    // be read in its place.
    fillPriceFromText(children.back().content().toString(), node);
}

QJSValue HtmlDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    return HtmlDocumentContent::scriptValue(node, jsEngine);
}

void HtmlDocumentProcessor::releaseNode(ExtractorDocumentNode &node) const
{
    HtmlDocumentContent::release(node);
}

HtmlDocument *HtmlDocumentProcessor::document(const ExtractorDocumentNode &node)
{
    return HtmlDocumentContent::object(node);
}
