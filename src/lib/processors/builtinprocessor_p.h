#pragma once

#include "engine/extractordocumentprocessor.h"
#include "engine/processorregistry_p.h"

#include <memory>

namespace Tavimo::Internal {

template<typename T>
std::unique_ptr<ExtractorDocumentProcessor> createProcessor()
{
    return std::make_unique<T>();
}

/** Offers the processor @p T to the registry under @p mimeType; meant for a
 *  namespace-scope constant, so that it happens at library load. */
template<typename T>
bool provideProcessor(QStringView mimeType)
{
    return ProcessorRegistry::provideBuiltIn(mimeType, &createProcessor<T>);
}
} // namespace Tavimo::Internal
