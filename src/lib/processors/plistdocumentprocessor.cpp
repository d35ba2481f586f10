/*
 * Recognises property lists, keeps the reader as the node's content and turns the keyed archive
 * inside it into one JSON child node. Expansion searches the unpacked archive for objects with an
 * "@type" and passes on those, or the root object when there are none. The child is made through
 * the engine's node factory.
 */
#include "processors/plistdocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "formats/plistreader.h"
#include "processors/builtinprocessor_p.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<PListDocumentProcessor>(u"application/x-plist");

// Depth first and in order, without recursion: the archive's nesting is the
// document's to choose (the reader bounds it, but the stack need not rely on that).
QJsonArray collectJsonLdObjects(const QJsonObject &root)
{
    QJsonArray found;
    std::vector<QJsonValue> pending { root };
    while (!pending.empty()) {
        const QJsonValue value = pending.back();
        pending.pop_back();
        if (value.isObject()) {
            const auto obj = value.toObject();
            // A typed object is taken whole: objects nested in it stay part of it and are not
            // listed again.
            if (obj.contains(QLatin1String("@type"))) {
                found.push_back(obj);
                continue;
            }
            // Members go in last to first because the stack pops from its end: of a and b, b is
            // pushed first, so a and all it contains are visited before b.
            for (auto it = obj.end(); it != obj.begin();) {
                --it;
                pending.push_back(it.value());
            }
        } else if (value.isArray()) {
            const auto array = value.toArray();
            for (auto it = array.end(); it != array.begin();) {
                --it;
                pending.push_back(*it);
            }
        }
    }
    return found;
}
} // namespace

bool PListDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return PListReader::maybePList(encodedData);
}

ExtractorDocumentNode PListDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(PListReader(encodedData)));
    return node;
}

void PListDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto json = node.content().value<PListReader>().unpackKeyedArchive();
    if (!json.isObject()) {
        return;
    }
    const auto root = json.toObject();
    auto objects = collectJsonLdObjects(root);
    // The fallback to the root means the child's array is never empty.
    if (objects.isEmpty()) {
        objects.push_back(root);
    }
    node.appendChild(engine->documentNodeFactory()->createNode(objects, u"application/json"));
}
