#pragma once

// The whole engine on one document: recognition, expansion, extractors, and
// the filters run against every node of the tree it built.

#include "fuzzsetup.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "jsonld/jsonlddocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <vector>

// Scripts, image plug-ins and standard paths expect an application object, as in every real caller.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
}

inline void matchFilters(const Tavimo::ExtractorDocumentNode &root)
{
    using namespace Tavimo;
    // fields that the processors answer themselves: e-mail headers, calendar event and PDF properties
    static const char *const fields[] = { "From", "Subject", "summary", "text", "pages.0.text", "url", "content" };
    std::vector<ExtractorDocumentNode> stack { root };
    while (!stack.empty()) {
        const auto node = stack.back();
        stack.pop_back();
        if (node.isNull()) {
            continue;
        }
        node.mimeType();
        node.contextDateTime();
        node.location();
        node.usedExtractor();
        node.jsonLdResult();
        for (const auto *field : fields) {
            ExtractorFilter filter;
            filter.setMimeType(node.mimeType());
            filter.setFieldName(QString::fromLatin1(field));
            filter.setPattern(QStringLiteral("[A-Z]"));
            filter.setScope(ExtractorFilter::Current);
            node.processor()->matchesFilter(filter, node);
        }
        for (const auto &child : node.childNodes()) {
            stack.push_back(child);
        }
    }
}

/** Runs the engine over @p data, given the file name @p fileName and the MIME type @p mimeType. */
inline void fuzzEngine(const uint8_t *data, size_t size, QStringView fileName, QStringView mimeType = {})
{
    using namespace Tavimo;
    ensureApplication();
    ExtractorEngine engine;
    engine.setHints(ExtractorEngine::KeepGenericCalendarEvents);
    engine.setContextDate(QDateTime({ 2026, 3, 3 }, { 10, 0 }, Qt::UTC));
    engine.setData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), fileName, mimeType);
    const auto result = engine.extract();
    matchFilters(engine.rootDocumentNode());
    JsonLdDocument::fromJson(result);
}
