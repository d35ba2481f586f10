#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** ELB railway barcodes; the ticket itself is left to the extractors. */
class TAVIMO_TEST_EXPORT ElbDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
};
} // namespace Tavimo
