#pragma once

#include "engine/extractordocumentprocessor.h"
#include "formats/pdfimage.h"

#include <QSet>

namespace Tavimo {
class PdfDocument;

/** PDF files read in process: the images on each page (with the barcodes in them) and the
 *  document text become children; names and prices are refined from that text afterwards. */
class TAVIMO_TEST_EXPORT PdfDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    PdfDocumentProcessor();

    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    /** Takes a PdfDocument the caller keeps owning. */
    ExtractorDocumentNode nodeFromContent(const QVariant &decodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const override;
    void releaseNode(ExtractorDocumentNode &node) const override;

    /** The document of @p node, owned by the node or borrowed; null when it holds none. */
    static PdfDocument *document(const ExtractorDocumentNode &node);
};
} // namespace Tavimo
