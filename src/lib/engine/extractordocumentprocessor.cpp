/*
 * Supplies the default behaviour of a document kind and the property lookup behind filters. By
 * default no data is accepted, decoding gives an empty node and the hooks do nothing, so a
 * subclass overrides just the steps it needs. The engine calls expandChildren(), processes the
 * children, then calls mergeChildResults() and beforeExtractors(), runs the extractors and ends
 * with afterExtractors(). matchesFilter() reads QObject content by one property name and gadget
 * content by a dotted path.
 */
#include "engine/extractordocumentprocessor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorfilter.h"
#include "engine/logging.h"

#include <QJSEngine>
#include <QMetaProperty>

#include <tuple>
#include <utility>

using namespace Tavimo;

namespace {
// The meta-object and storage of the gadget that @p value holds, a pointer to a
// gadget followed. Enumerations and object pointers also have a meta-object,
// but their storage is no gadget and must not be read as one.
std::pair<const QMetaObject *, const void *> gadgetIn(const QVariant &value)
{
    const auto metaType = value.metaType();
    if (metaType.flags() & QMetaType::IsGadget) {
        // Points into the storage of value, so the result is usable while value stays alive and
        // unchanged.
        return { metaType.metaObject(), value.constData() };
    }
    if (metaType.flags() & QMetaType::PointerToGadget) {
        return { metaType.metaObject(), *static_cast<const void *const *>(value.constData()) };
    }
    return { nullptr, nullptr };
}
} // namespace

ExtractorDocumentProcessor::~ExtractorDocumentProcessor() = default;

bool ExtractorDocumentProcessor::acceptsData(const QByteArray &, QStringView) const
{
    return false;
}

ExtractorDocumentNode ExtractorDocumentProcessor::nodeFromData(const QByteArray &) const
{
    return {};
}

ExtractorDocumentNode ExtractorDocumentProcessor::nodeFromContent(const QVariant &decodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(decodedData);
    return node;
}

void ExtractorDocumentProcessor::expandChildren(ExtractorDocumentNode &, const ExtractorEngine *) const { }

void ExtractorDocumentProcessor::mergeChildResults(ExtractorDocumentNode &node) const
{
    for (const auto &child : node.childNodes()) {
        node.addResult(child.result());
        if (!child.usedExtractor().isEmpty()) {
            node.setUsedExtractor(child.usedExtractor());
        }
    }
}

void ExtractorDocumentProcessor::beforeExtractors(ExtractorDocumentNode &, const ExtractorEngine *) const { }

bool ExtractorDocumentProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    const auto content = node.content();
    if (QMetaType::canConvert(content.metaType(), QMetaType::fromType<QObject *>())) {
        const auto obj = content.value<QObject *>();
        if (!obj) {
            return false;
        }
        // Object properties are taken by their whole name: dynamic ones may contain dots.
        return filter.matches(obj->property(filter.fieldName().toUtf8().constData()).toString());
    }
    // Content that is neither an object nor a gadget gives null pointers, which matchesGadget()
    // reports as no match.
    const auto [mo, gadget] = gadgetIn(content);
    return matchesGadget(filter, filter.fieldName(), mo, gadget);
}

void ExtractorDocumentProcessor::afterExtractors(ExtractorDocumentNode &, const ExtractorEngine *) const { }

QJSValue ExtractorDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    return jsEngine->toScriptValue(node.content());
}

void ExtractorDocumentProcessor::releaseNode(ExtractorDocumentNode &) const { }

bool ExtractorDocumentProcessor::matchesGadget(
    const ExtractorFilter &filter, QStringView path, const QMetaObject *mo, const void *gadget)
{
    // Iterative walk: the path comes from extractor descriptions and scripts,
    // and its depth must not become stack depth.
    QVariant value;
    while (mo && gadget) {
        const auto idx = path.indexOf(QLatin1Char('.'));
        // Empty steps are refused: once "a" has led to a gadget, "a..b" arrives here as ".b" and
        // "a." as empty text.
        if (path.isEmpty() || idx == 0) {
            qCWarning(Tavimo::logCategory) << "invalid gadget property name:" << path << filter.fieldName();
            return false;
        }
        // For "from.name" idx is 4: this round reads "from" and leaves "name". The next round
        // finds no dot, so idx is -1 and the text of "name" is matched.
        const auto name = idx < 0 ? path : path.left(idx);
        const auto propIdx = mo->indexOfProperty(name.toUtf8().constData());
        if (propIdx < 0) {
            return false;
        }
        // The value lives outside the loop because gadget may point into it during the next round.
        // The read from the old storage is complete before the assignment replaces it.
        value = mo->property(propIdx).readOnGadget(gadget);
        if (idx < 0) {
            return filter.matches(value.toString());
        }
        path = path.mid(idx + 1);
        // A value that is no gadget sets both to null, which ends the loop without a match.
        std::tie(mo, gadget) = gadgetIn(value);
    }
    return false;
}
