#pragma once

#include "engine/abstractextractor.h"
#include "engine/extractorfilter.h"
#include "tavimo_export.h"

namespace Tavimo {

/** Completes the flights read from boarding-pass barcodes in a PDF file with
 *  what the page's text adds: airport names, terminals and times. */
class TAVIMO_EXPORT GenericBoardingPassExtractor : public AbstractExtractor
{
public:
    GenericBoardingPassExtractor();
    ~GenericBoardingPassExtractor() override;

    QString name() const override;
    bool canHandle(const ExtractorDocumentNode &node) const override;
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;

private:
    ExtractorFilter m_filter;
};

} // namespace Tavimo
