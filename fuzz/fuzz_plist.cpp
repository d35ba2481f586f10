// Binary property lists: objects, views and keyed archives, then the property-list processor through the engine.
#include "fuzzengine.h"

#include "formats/plistarray.h"
#include "formats/plistdict.h"
#include "formats/plistreader.h"

#include <QJsonDocument>

#include <utility>
#include <vector>

using namespace Tavimo;

namespace {
// The keys a keyed archive is read through; other dictionaries are only sized.
constexpr const char *keys[]
    = { "$archiver", "$top", "$objects", "root", "$class", "$classes", "NS.keys", "NS.objects" };

// Visits nested arrays and dictionaries with an explicit stack of values and their depths. Values
// of other types are popped and ignored. Three limits bound the work: 4096 values in total, depth
// 32, and 64 elements per array.
void walk(const QVariant &root)
{
    std::vector<std::pair<QVariant, int>> stack { { root, 0 } };
    // an array may refer to itself; the budget keeps the walk finite
    for (int budget = 4096; !stack.empty() && budget > 0; --budget) {
        const auto [v, depth] = stack.back();
        stack.pop_back();
        // Values at depth 32 are still read; their children, at 33, are dropped here.
        if (depth > 32) {
            continue;
        }
        if (v.metaType() == QMetaType::fromType<PListArray>()) {
            const auto array = v.value<PListArray>();
            FUZZ_CHECK(array.size() >= 0);
            for (int i = 0; i < array.size() && i < 64; ++i) {
                array.objectType(i);
                stack.emplace_back(array.value(i), depth + 1);
            }
            // One index below the range and one just past its end, which the loop above never asks
            // for.
            array.value(-1);
            array.value(array.size());
        } else if (v.metaType() == QMetaType::fromType<PListDict>()) {
            const auto dict = v.value<PListDict>();
            FUZZ_CHECK(dict.size() >= 0);
            for (const auto *key : keys) {
                // Looked up whether or not the key exists, so each dictionary adds eight entries
                // that count against the budget.
                stack.emplace_back(dict.value(QLatin1String(key)), depth + 1);
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Constructed before the sniff test, so the constructor also meets bytes that are no property
    // list.
    const PListReader reader(bytes);
    if (PListReader::maybePList(bytes)) {
        // Runs to 64 whatever the number of objects, so small files are also asked for indices
        // they do not have.
        for (quint64 i = 0; i < 64; ++i) {
            reader.objectType(i);
            reader.object(i);
        }
        // The largest 64-bit index, where arithmetic on it would wrap around.
        reader.objectType(~quint64(0));
        walk(reader.rootObject());
        const auto json = reader.unpackKeyedArchive();
        // A QJsonDocument can only be made from an object or an array, so other results are not
        // serialised.
        if (json.isObject() || json.isArray()) {
            (json.isObject() ? QJsonDocument(json.toObject()) : QJsonDocument(json.toArray())).toJson();
        }
    }
    fuzzEngine(data, size, {}, u"application/x-plist");
    return 0;
}
