#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {
class HtmlDocument;

/** HTML pages: inline images and the page text become children, and the
 *  schema.org data embedded in the page becomes results before any extractor runs. */
class TAVIMO_TEST_EXPORT HtmlDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    HtmlDocumentProcessor();

    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    /** Text is parsed as HTML; anything else, such as a document the caller keeps owning, is taken as it is. */
    ExtractorDocumentNode nodeFromContent(const QVariant &decodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const override;
    void releaseNode(ExtractorDocumentNode &node) const override;

    /** The document of @p node, owned by the node or borrowed; null when it holds none. */
    static HtmlDocument *document(const ExtractorDocumentNode &node);
};
} // namespace Tavimo
