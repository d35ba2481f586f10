/*
 * Unwraps an HTTP response: its body goes to the node factory without a name or MIME type, so only
 * the bytes decide what the child is.
 */
#include "processors/httpresponseprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "formats/httpresponse.h"
#include "processors/builtinprocessor_p.h"

using namespace Tavimo;

namespace {
// Registration happens while this constant is initialised at load time, so it has to stay although
// nothing reads it.
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<HttpResponseProcessor>(u"internal/http-response");
}

void HttpResponseProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto response = node.content().value<HttpResponse>();
    node.appendChild(engine->documentNodeFactory()->createNode(response.content()));
}
