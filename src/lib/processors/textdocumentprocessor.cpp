/*
 * Handles plain text: bytes without unusual control characters, or from a file named .txt, are
 * decoded as UTF-8 into a string that becomes the node's content. Filters are matched against that
 * string, and after the extractors have run it is searched for a price.
 */
#include "processors/textdocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorfilter.h"
#include "processors/builtinprocessor_p.h"
#include "scripting/pricepoststep.h"

#include <algorithm>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<TextDocumentProcessor>(u"text/plain");

// Tab, line feed, vertical tab, form feed and carriage return are text;
// bytes from 0x80 up are left to the UTF-8 decoder.
bool isControlCharacter(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && (b < 0x09 || b > 0x0D)) || b == 0x7F;
}
} // namespace

bool TextDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // Empty data passes as well, as it contains no control character.
    if (std::none_of(encodedData.begin(), encodedData.end(), isControlCharacter)) {
        return true;
    }
    // With control characters present, only the file name can still make it text.
    return fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

ExtractorDocumentNode TextDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(QString::fromUtf8(encodedData));
    return node;
}

bool TextDocumentProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    return filter.matches(node.content().toString());
}

void TextDocumentProcessor::afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    fillPriceFromText(node.content().toString(), node);
}
