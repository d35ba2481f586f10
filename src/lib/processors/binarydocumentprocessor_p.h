#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** Raw bytes: the kind of last resort, taking whatever no other processor took. */
class TAVIMO_TEST_EXPORT BinaryDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override;
    QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const override;
};
} // namespace Tavimo
