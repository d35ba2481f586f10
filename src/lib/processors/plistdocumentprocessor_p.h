#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** Binary property lists, whose keyed archive becomes a JSON child. */
class TAVIMO_TEST_EXPORT PListDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
