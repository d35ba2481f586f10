/*
 * Declares the processor that decodes bytes into a string node, matches filters against that
 * string and, once the extractors are done, hands it to the price step.
 */
#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** Plain text, decoded as UTF-8. */
class TAVIMO_TEST_EXPORT TextDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override;
    void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
