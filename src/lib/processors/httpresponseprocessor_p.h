#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** One HTTP response; its body becomes the only child, recognised by its content. */
class TAVIMO_TEST_EXPORT HttpResponseProcessor : public ExtractorDocumentProcessor
{
public:
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
