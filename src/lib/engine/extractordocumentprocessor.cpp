#include "engine/extractordocumentprocessor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorfilter.h"
#include "engine/logging.h"

#include <QJSEngine>
#include <QMetaProperty>

using namespace Tavimo;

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

void ExtractorDocumentProcessor::expandChildren(ExtractorDocumentNode &, const ExtractorEngine *) const
{
}

void ExtractorDocumentProcessor::mergeChildResults(ExtractorDocumentNode &node) const
{
    for (const auto &child : node.childNodes()) {
        node.addResult(child.result());
        if (!child.usedExtractor().isEmpty()) {
            node.setUsedExtractor(child.usedExtractor());
        }
    }
}

void ExtractorDocumentProcessor::beforeExtractors(ExtractorDocumentNode &, const ExtractorEngine *) const
{
}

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
    return matchesGadget(filter, filter.fieldName(), content.metaType().metaObject(), content.constData());
}

void ExtractorDocumentProcessor::afterExtractors(ExtractorDocumentNode &, const ExtractorEngine *) const
{
}

QJSValue ExtractorDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    return jsEngine->toScriptValue(node.content());
}

void ExtractorDocumentProcessor::releaseNode(ExtractorDocumentNode &) const
{
}

bool ExtractorDocumentProcessor::matchesGadget(const ExtractorFilter &filter, QStringView path, const QMetaObject *mo, const void *gadget)
{
    // Iterative walk: the path comes from extractor descriptions and scripts,
    // and its depth must not become stack depth.
    QVariant value;
    while (mo && gadget) {
        const auto idx = path.indexOf(QLatin1Char('.'));
        if (path.isEmpty() || idx == 0) {
            qCWarning(Tavimo::logCategory) << "invalid gadget property name:" << path << filter.fieldName();
            return false;
        }
        const auto name = idx < 0 ? path : path.left(idx);
        const auto propIdx = mo->indexOfProperty(name.toUtf8().constData());
        if (propIdx < 0) {
            return false;
        }
        value = mo->property(propIdx).readOnGadget(gadget);
        if (idx < 0) {
            return filter.matches(value.toString());
        }
        path = path.mid(idx + 1);
        mo = value.metaType().metaObject();
        gadget = value.constData();
    }
    return false;
}
