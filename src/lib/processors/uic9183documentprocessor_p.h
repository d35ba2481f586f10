#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** UIC 918.3 railway ticket barcodes: train reservations for every trip that
 *  validates, else one ticket. */
class TAVIMO_TEST_EXPORT Uic9183DocumentProcessor : public ExtractorDocumentProcessor
{
public:
    Uic9183DocumentProcessor();

    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
