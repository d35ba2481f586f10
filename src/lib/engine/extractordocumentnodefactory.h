#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QStringView>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorDocumentNodeFactoryPrivate;
class ExtractorDocumentProcessor;

/** Turns raw bytes or decoded content into document nodes by choosing the
 *  processor, through the process-wide registry of document processors. */
class TAVIMO_EXPORT ExtractorDocumentNodeFactory
{
public:
    /** The largest document, in bytes, read from data; larger ones give null nodes. */
    static constexpr qsizetype MaximumDocumentSize = 10'000'000;

    ExtractorDocumentNodeFactory();
    ~ExtractorDocumentNodeFactory();
    ExtractorDocumentNodeFactory(const ExtractorDocumentNodeFactory &) = delete;
    ExtractorDocumentNodeFactory &operator=(const ExtractorDocumentNodeFactory &) = delete;

    /** The node for @p data; a null node when no processor decodes it or its size is
     *  outside 5 to MaximumDocumentSize bytes. Without @p mimeType the type is detected. */
    ExtractorDocumentNode createNode(
        const QByteArray &data, QStringView fileName = {}, QStringView mimeType = {}) const;
    /** The node for already decoded @p decodedData of type @p mimeType. */
    ExtractorDocumentNode createNode(const QVariant &decodedData, QStringView mimeType) const;

    /** Registers a further processor, process-wide, for @p mimeType and its @p aliases.
     *  A MIME type that already has a processor keeps it. */
    void registerProcessor(std::unique_ptr<ExtractorDocumentProcessor> &&processor, QStringView mimeType,
        std::initializer_list<QStringView> aliases = {});

    /** Hands documents the separate extractor program can take to it instead of reading them here. */
    void setUseSeparateProcess(bool separateProcess);

private:
    std::unique_ptr<ExtractorDocumentNodeFactoryPrivate> d;
};
} // namespace Tavimo
