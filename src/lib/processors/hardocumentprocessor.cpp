/*
 * Opens an HTTP archive in two steps: nodeFromData() keeps the bytes unparsed, and
 * expandChildren() later reads the responses from them and appends a child node for each.
 */
#include "processors/hardocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "formats/harreader.h"
#include "processors/builtinprocessor_p.h"

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<HarDocumentProcessor>(u"internal/har-archive");
}

bool HarDocumentProcessor::acceptsData(const QByteArray &, QStringView fileName) const
{
    // Archives are JSON like many other files, so only the name tells them apart.
    return fileName.endsWith(QLatin1String(".har"));
}

ExtractorDocumentNode HarDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(encodedData);
    return node;
}

void HarDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto responses = HarReader::readResponses(node.content().toByteArray());
    for (const auto &response : responses) {
        // The response is already a decoded object, so its type is named here instead of being
        // detected from bytes.
        auto child = engine->documentNodeFactory()->createNode(QVariant(response), u"internal/http-response");
        // Responses in one archive can have been requested at different times, so each child gets
        // its own date.
        child.setContextDateTime(response.requestDateTime());
        node.appendChild(child);
    }
}
