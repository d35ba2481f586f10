// JSON-LD reading, the import filter and writing back what was read.
#include "fuzzsetup.h"

#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldimportfilter.h"

#include <QJsonDocument>

using namespace Tavimo;

// Turns a JSON array or object into typed values, writes them out with toJson and reads that
// output back in, so the writer's own form is also fed to the reader. Neighbouring values are
// overlaid on each other along the way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    QList<QVariant> values;
    if (doc.isArray()) {
        values = JsonLdDocument::fromJson(doc.array());
    } else if (doc.isObject()) {
        const auto obj = doc.object();
        // The filter's result is dropped; the reads below get obj unfiltered.
        JsonLdImportFilter::filterObject(obj);
        values = JsonLdDocument::fromJson(obj);
        JsonLdDocument::fromJsonSingular(obj);
    } else {
        // Text that does not parse gives a null document, which is neither array nor object.
        return 0;
    }

    const auto json = JsonLdDocument::toJson(values);
    const auto again = JsonLdDocument::fromJson(json);
    // Overlays neighbours: three values give the pairs (0, 1) and (1, 2), fewer than two give
    // none.
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        JsonLdDocument::apply(values.at(i), values.at(i + 1));
    }
    for (const auto &v : again) {
        JsonLdDocument::toJsonValue(v);
    }
    return 0;
}
