#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** DOSIPAS railway barcodes: the FCB ticket data of their first FCB data block
 *  becomes train reservations, memberships or one ticket. */
class TAVIMO_TEST_EXPORT DosipasDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
