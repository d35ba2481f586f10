#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** A wallet pass: its barcodes become children, the pass itself one reservation. */
class TAVIMO_TEST_EXPORT PkPassDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    ExtractorDocumentNode nodeFromContent(const QVariant &decodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const override;
    void releaseNode(ExtractorDocumentNode &node) const override;

    /** Whether the start of a ZIP file names a ".pkpass" entry, which makes it a bundle. */
    static bool namesPassEntry(const QByteArray &data);
};
} // namespace Tavimo
