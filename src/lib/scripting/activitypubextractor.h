#pragma once

#include "engine/abstractextractor.h"
#include "tavimo_export.h"

namespace Tavimo {

/** Turns Activity Streams JSON-LD, as federated social networks publish it,
 *  into the vocabulary of the library. */
class TAVIMO_EXPORT ActivityPubExtractor : public AbstractExtractor
{
public:
    ActivityPubExtractor();
    ~ActivityPubExtractor() override;

    QString name() const override;
    bool canHandle(const ExtractorDocumentNode &node) const override;
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};

} // namespace Tavimo
