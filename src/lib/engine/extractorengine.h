#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QJsonArray>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <vector>

namespace Tavimo {
class AbstractExtractor;
class BarcodeDecoder;
class ExtractorDocumentNode;
class ExtractorDocumentNodeFactory;
class ExtractorEnginePrivate;
class ExtractorRepository;
class ExtractorScriptEngine;

/** The entry point: give it a document and optionally its context, and extract() returns
 *  the travel data found in it as a JSON-LD array. The result is neither post-processed
 *  nor validated. Every call runs to completion on the caller's thread. */
class TAVIMO_EXPORT ExtractorEngine
{
public:
    ExtractorEngine();
    /** A moved-from engine may only be destroyed or assigned to. */
    ExtractorEngine(ExtractorEngine &&other) noexcept;
    ExtractorEngine &operator=(ExtractorEngine &&other) noexcept;
    ExtractorEngine(const ExtractorEngine &) = delete;
    ExtractorEngine &operator=(const ExtractorEngine &) = delete;
    ~ExtractorEngine();

    enum Hint
    {
        /** Search images for barcodes of every type and size, and look at PDF pages that are one full-page image. */
        ScanFullPageImages = 1,
        /** Keep a lone generic calendar event that no extractor produced. */
        KeepGenericCalendarEvents = 2,
    };
    Q_DECLARE_FLAGS(Hints, Hint)

    Hints hints() const;
    void setHints(Hints hints);

    /** Forgets the document and the context, context date included. */
    void clear();

    /** The document as raw bytes; @p fileName and @p mimeType help to recognise it and may be empty. */
    void setData(const QByteArray &data, QStringView fileName = {}, QStringView mimeType = {});
    /** The document as an already decoded object of type @p mimeType. */
    void setContent(const QVariant &data, QStringView mimeType);
    /** The document the extracted one came in, such as the e-mail of an attachment. Set it before setContextDate(). */
    void setContext(const QVariant &data, QStringView mimeType);
    /** When the document was received; results without their own "modifiedTime" get it. */
    void setContextDate(const QDateTime &dt);

    /** Extractors run on every node in addition to the library's own; they are not owned. */
    void setAdditionalExtractors(std::vector<const AbstractExtractor *> &&extractors);

    /** Hands PDF documents to the separate extractor program. */
    void setUseSeparateProcess(bool separateProcess);

    QJsonArray extract();

    /** The name of the extractor that produced the document's result; empty when none did. */
    QString usedCustomExtractor() const;

    const ExtractorDocumentNodeFactory *documentNodeFactory() const;
    const BarcodeDecoder *barcodeDecoder() const;
    const ExtractorRepository *extractorRepository() const;
    /** The script runtime, created by the first call. */
    ExtractorScriptEngine *scriptEngine() const;
    ExtractorDocumentNode rootDocumentNode() const;

    /** Expands @p node, runs the extractors on it and its subtree and leaves the results in it. */
    void processNode(ExtractorDocumentNode &node) const;

private:
    std::unique_ptr<ExtractorEnginePrivate> d;
};
} // namespace Tavimo

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavimo::ExtractorEngine::Hints)
