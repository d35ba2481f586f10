#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** Decoded images, whose barcodes become child nodes. */
class TAVIMO_TEST_EXPORT ImageDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
