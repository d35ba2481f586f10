/*
 * Makes document nodes from raw mail data or from message objects a caller has already parsed, and
 * splits them into children. Only nodes made from raw data own their message, which is why
 * releaseNode() is overridden.
 */
#pragma once

#include "engine/extractordocumentprocessor.h"

#include <QMetaType>

namespace Letrova {
class Content;
class Message;
} // namespace Letrova

namespace Tavimo {

/** E-mail messages: every part becomes a child, the Date header the context date. */
class TAVIMO_TEST_EXPORT MimeDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    ExtractorDocumentNode nodeFromContent(const QVariant &decodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override;
    void releaseNode(ExtractorDocumentNode &node) const override;
};
} // namespace Tavimo

// Callers can put a message or part into a QVariant with or without const; nodeFromContent() tries
// these four types in turn.
Q_DECLARE_METATYPE(const Letrova::Content *)
Q_DECLARE_METATYPE(Letrova::Content *)
Q_DECLARE_METATYPE(const Letrova::Message *)
Q_DECLARE_METATYPE(Letrova::Message *)
