#pragma once

#include "tavimo_export.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace Tavimo {
class ExtractorDocumentProcessor;

namespace Internal {

/** The process-wide set of document processors and the order in which they are probed. */
class TAVIMO_TEST_EXPORT ProcessorRegistry
{
public:
    using Creator = std::unique_ptr<ExtractorDocumentProcessor> (*)();

    struct Entry
    {
        QString mimeType;
        const ExtractorDocumentProcessor *processor;
    };

    /** The registry, filled with the built-in processors on first use. */
    static ProcessorRegistry *instance();

    /** Makes the built-in processor for @p mimeType available; called at library load by the
     *  processors' own files, so the registry needs no knowledge of them. Where it
     *  takes its place and under which aliases is the registry's table. */
    static bool provideBuiltIn(QStringView mimeType, Creator creator);
    /** The processor that hands documents to the separate extractor program; null when none was provided.
     *  One for the process, made on first request: nodes that name it may outlive any factory. */
    static const ExtractorDocumentProcessor *separateProcessProcessor();

    void registerProcessor(std::unique_ptr<ExtractorDocumentProcessor> &&processor, QStringView canonicalMimeType,
        const std::vector<QStringView> &aliases, QStringView fallbackMimeType);

    /** @p mimeType with aliases resolved to the type registered for them. */
    QString resolveAlias(QStringView mimeType) const;
    /** The entry for @p mimeType, canonical or fallback; null when there is none. */
    const Entry *find(QStringView mimeType) const;

    const std::vector<Entry> &canonicalProcessors() const { return m_canonical; }
    const std::vector<Entry> &fallbackProcessors() const { return m_fallback; }

    ProcessorRegistry();
    ~ProcessorRegistry();

private:
    std::vector<Entry> m_canonical; // sorted by MIME type
    std::vector<Entry> m_fallback; // in registration order
    std::vector<Entry> m_lookup; // sorted by MIME type
    QHash<QString, QString> m_aliases;
    std::vector<std::unique_ptr<ExtractorDocumentProcessor>> m_processors;
};
} // namespace Internal
} // namespace Tavimo
