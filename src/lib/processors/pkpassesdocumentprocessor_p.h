#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** A bundle of wallet passes: every pass becomes a child. */
class TAVIMO_TEST_EXPORT PkPassesDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void releaseNode(ExtractorDocumentNode &node) const override;
};
} // namespace Tavimo
