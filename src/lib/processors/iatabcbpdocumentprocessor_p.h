#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** Bar-coded boarding passes: one flight reservation per leg, and filters on every section. */
class TAVIMO_TEST_EXPORT IataBcbpDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override;
};
} // namespace Tavimo
