#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** An HTTP archive; every recorded response becomes a child, dated by its request. */
class TAVIMO_TEST_EXPORT HarDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
