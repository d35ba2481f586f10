/*
 * Keeps data as an undecoded byte array in the node, from where filters and scripts read it. No
 * input is refused, so neither acceptsData() nor nodeFromData() has a failure case.
 */
#include "processors/binarydocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorfilter.h"
#include "processors/builtinprocessor_p.h"

#include <QJSEngine>
#include <QJSManagedValue>

using namespace Tavimo;

namespace {
// Nothing reads this constant; its initialiser is what registers the processor.
[[maybe_unused]] const bool s_provided
    = Internal::provideProcessor<BinaryDocumentProcessor>(u"application/octet-stream");
}

bool BinaryDocumentProcessor::acceptsData(const QByteArray &, QStringView) const
{
    return true;
}

ExtractorDocumentNode BinaryDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(encodedData);
    return node;
}

// A lone byte such as 0x89 becomes U+0089 here, while decoding it as UTF-8 would turn it into a
// replacement character.
bool BinaryDocumentProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    // Latin-1 maps every byte to one character, so binary signatures can be matched as text.
    return filter.matches(QString::fromLatin1(node.content().toByteArray()));
}

QJSValue BinaryDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    return jsEngine->toManagedValue(QVariant(node.content().toByteArray())).toJSValue();
}
