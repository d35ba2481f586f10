// Post-processing of arbitrary JSON-LD: read as values, fed in two batches, the result taken
// twice; also the Activity Streams conversion of the same array.
#include "fuzzsetup.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorresult.h"
#include "jsonld/jsonlddocument.h"
#include "postprocess/extractorpostprocessor.h"
#include "scripting/activitypubextractor.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Tavimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!doc.isArray()) {
        return 0;
    }
    const auto values = JsonLdDocument::fromJson(doc.array());

    ExtractorPostprocessor postproc;
    postproc.setContextDate(QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    const auto half = values.size() / 2;
    postproc.process(values.mid(0, half));
    const auto first = postproc.result();
    postproc.process(values.mid(half));
    const auto result = postproc.result();
    // merging, folding and spreading only ever take elements away
    FUZZ_CHECK(first.size() <= half);
    FUZZ_CHECK(result.size() <= values.size());
    FUZZ_CHECK(postproc.result() == result);
    JsonLdDocument::toJson(result);

    static ExtractorDocumentProcessor processor;
    ExtractorDocumentNode node;
    node.setProcessor(&processor);
    node.setMimeType(QStringLiteral("application/ld+json"));
    node.setContent(doc.array());
    const ActivityPubExtractor activityPub;
    if (activityPub.canHandle(node)) {
        JsonLdDocument::fromJson(activityPub.extract(node, nullptr).jsonLdResult());
    }
    return 0;
}
