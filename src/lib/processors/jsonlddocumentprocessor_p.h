#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** JSON-LD documents, whose objects are results in their own right. */
class TAVIMO_TEST_EXPORT JsonLdDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
