#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** One calendar event: the reservations this library stored in it, or else a
 *  generic event that only stays when an extractor confirms it. */
class TAVIMO_TEST_EXPORT IcalEventProcessor : public ExtractorDocumentProcessor
{
public:
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override;
    void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
    QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const override;
};
} // namespace Tavimo
