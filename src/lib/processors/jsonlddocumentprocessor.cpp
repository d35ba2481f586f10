/*
 * Parses JSON documents and offers their contents directly as results, before any extractor runs.
 * Whatever the top level looks like, the node content is a QJsonArray, which is the form
 * beforeExtractors() reads back. Parsing is strict: a syntax error is logged and gives an empty
 * node.
 */
#include "processors/jsonlddocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/logging.h"
#include "postprocess/stringutil.h"
#include "processors/builtinprocessor_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<JsonLdDocumentProcessor>(u"application/ld+json");
}

bool JsonLdDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // Only a first look: text such as "[draft]" passes here and is turned away by the parser in
    // nodeFromData().
    return StringUtil::startsWithAfterSpace(encodedData, "[") || StringUtil::startsWithAfterSpace(encodedData, "{")
        || fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".jsonld"), Qt::CaseInsensitive);
}

ExtractorDocumentNode JsonLdDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(encodedData, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(Tavimo::logCategory) << error.errorString() << error.offset;
        return {};
    }

    ExtractorDocumentNode node;
    if (doc.isObject()) {
        // A single object is wrapped so that later steps see one shape: {"a":1} becomes [{"a":1}].
        node.setContent(QJsonArray({ doc.object() }));
    } else if (doc.isArray()) {
        node.setContent(doc.array());
    }
    return node;
}

void JsonLdDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    node.addResult(ExtractorResult(node.content().toJsonArray()));
}
