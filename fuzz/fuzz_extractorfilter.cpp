// Extractor filters read from JSON, matched against text and written back.
#include "fuzzsetup.h"

#include "engine/extractorfilter.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Tavimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // JSON first, then the text to match after a line with a single NUL
    const auto split = input.indexOf(QByteArray("\n\0\n", 3));
    const auto doc = QJsonDocument::fromJson(split < 0 ? input : input.left(split));
    if (!doc.isObject()) {
        return 0;
    }
    ExtractorFilter filter;
    if (!filter.load(doc.object())) {
        return 0;
    }
    if (split >= 0) {
        filter.matches(QString::fromUtf8(input.mid(split + 3)));
    }
    ExtractorFilter again;
    again.load(filter.toJson());
    return 0;
}
