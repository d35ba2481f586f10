#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** VDV public-transport barcodes, verified along their certificate chain; each becomes a ticket. */
class TAVIMO_TEST_EXPORT VdvDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
