#pragma once

#include "tavimo_export.h"

#include <QString>

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorEngine;
class ExtractorResult;

/** Turns a document node into results. */
class TAVIMO_EXPORT AbstractExtractor
{
public:
    virtual ~AbstractExtractor();

    /** Unique among the extractors of the library. */
    virtual QString name() const = 0;
    /** Whether this extractor applies to @p node. */
    virtual bool canHandle(const ExtractorDocumentNode &node) const = 0;
    virtual ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const = 0;

protected:
    AbstractExtractor() = default;
    AbstractExtractor(const AbstractExtractor &) = default;
    AbstractExtractor &operator=(const AbstractExtractor &) = default;
};
} // namespace Tavimo
