// A railway ticket barcode through its document processor, as the engine runs
// it: the node, its context date, the travel data and their JSON-LD. The first
// byte picks the kind: even UIC 918.3, odd DOSIPAS; bit 1 gives the node an
// inherited context date.

#include "fuzzsetup.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "jsonld/jsonlddocument.h"

#include <QDateTime>
#include <QTimeZone>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Tavimo;
    if (size < 1) {
        return 0;
    }
    static const ExtractorDocumentNodeFactory factory;
    const auto mimeType = (data[0] & 1) ? QStringLiteral("internal/uic-dosipas") : QStringLiteral("internal/uic9183");
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    auto node = factory.createNode(input, {}, mimeType);
    if (node.isNull()) {
        return 0;
    }
    FUZZ_CHECK(node.mimeType() == mimeType);
    ExtractorDocumentNode parent;
    if (data[0] & 2) {
        parent.setContextDateTime(QDateTime({ 2024, 5, 1 }, { 12, 0 }, QTimeZone::utc()));
        node.setParent(parent);
    }
    node.processor()->expandChildren(node, nullptr);
    FUZZ_CHECK(node.childNodes().empty());
    FUZZ_CHECK(!(data[0] & 2) || node.contextDateTime() == parent.contextDateTime());
    node.processor()->beforeExtractors(node, nullptr);
    const auto result = node.result().result();
    // every barcode yields something: reservations, memberships or the ticket
    FUZZ_CHECK(!result.isEmpty());
    const auto json = JsonLdDocument::toJson(result);
    FUZZ_CHECK(json.size() == result.size());
    return 0;
}
