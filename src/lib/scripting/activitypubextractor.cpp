/*
 * Converts Activity Streams JSON-LD into the types and property names used by the library. A node
 * qualifies if its content is a JSON array with at least one element that declares the Activity
 * Streams context. Extraction then converts every element: "type" is copied to "@type", which the
 * shared filter engine needs to rename event times and to give places their coordinates.
 */
#include "scripting/activitypubextractor.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractorresult.h"
#include "jsonld/jsonldfilterengine.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

using namespace Tavimo;

namespace {
// The JSON-LD context of the W3C Activity Streams 2.0 vocabulary.
constexpr QLatin1StringView ActivityStreamsContext("https://www.w3.org/ns/activitystreams");

void filterPlace(QJsonObject &obj)
{
    // The coordinates are copied, not moved, so running the filter on the same place again builds
    // the same object. A place without coordinates gets one with nothing but its type.
    QJsonObject geo { { QLatin1String("@type"), QLatin1String("GeoCoordinates") } };
    for (const auto key : { QLatin1String("latitude"), QLatin1String("longitude") }) {
        const auto value = obj.value(key);
        // Testing for undefined instead of zero keeps a latitude or longitude of 0.
        if (!value.isUndefined()) {
            geo.insert(key, value);
        }
    }
    obj.insert(QLatin1String("geo"), geo);
}

constexpr JsonLdFilterEngine::TypeFilter typeFilters[] = {
    { "Place", &filterPlace },
};

constexpr JsonLdFilterEngine::PropertyMapping propertyMappings[] = {
    { "Event", "endTime", "endDate" },
    { "Event", "startTime", "startDate" },
};

const JsonLdFilterEngine &filterEngine()
{
    // Built on the first call and shared from then on; C++ makes this initialisation thread-safe.
    static const JsonLdFilterEngine engine = [] {
        JsonLdFilterEngine e;
        e.setTypeFilters(typeFilters, std::size(typeFilters));
        e.setPropertyMappings(propertyMappings, std::size(propertyMappings));
        return e;
    }();
    return engine;
}

bool hasActivityStreamsContext(const QJsonValue &element)
{
    // An element that is no object converts to an empty one and so has no context.
    const auto context = element.toObject().value(QLatin1String("@context"));
    if (context.isString()) {
        return context.toString() == ActivityStreamsContext;
    }
    // The context may also be a list that mixes strings and objects; one matching string is
    // enough. Any other kind of value becomes an empty list and does not match.
    const auto list = context.toArray();
    return std::any_of(list.begin(), list.end(),
        [](const QJsonValue &v) { return v.isString() && v.toString() == ActivityStreamsContext; });
}

QJsonValue convert(const QJsonValue &value)
{
    if (!value.isObject()) {
        return value;
    }
    auto obj = value.toObject();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.value().isObject()) {
            // Nested objects are converted before their parent, so a place inside an event already
            // has its "@type" when the event is filtered.
            it.value() = convert(it.value());
        }
    }
    const auto type = obj.value(QLatin1String("type")).toString();
    // A "type" that is missing or not a string reads as empty and leaves any existing "@type"
    // alone.
    if (!type.isEmpty()) {
        obj.insert(QLatin1String("@type"), type);
    }
    filterEngine().filterRecursive(obj);
    return obj;
}
} // namespace

ActivityPubExtractor::ActivityPubExtractor() = default;
ActivityPubExtractor::~ActivityPubExtractor() = default;

QString ActivityPubExtractor::name() const
{
    return QStringLiteral("<ActivityPub>");
}

bool ActivityPubExtractor::canHandle(const ExtractorDocumentNode &node) const
{
    const auto content = node.content();
    if (content.metaType() != QMetaType::fromType<QJsonArray>()) {
        return false;
    }
    const auto array = content.toJsonArray();
    // One matching element qualifies the whole array, and extract() then converts the others too.
    return std::any_of(array.begin(), array.end(), hasActivityStreamsContext);
}

ExtractorResult ActivityPubExtractor::extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    Q_UNUSED(engine);
    const auto array = node.content().toJsonArray();
    QJsonArray result;
    for (const auto &value : array) {
        result.push_back(convert(value));
    }
    return ExtractorResult(result);
}
