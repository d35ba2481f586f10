/*
 * Lets a running script have embedded data processed as a document of its own, and writes a price
 * found in text into the script's objects. The two extract() methods differ only in how they make
 * the node; extractNested() appends it to the current node, runs the engine on it and then puts
 * the hints and the current node back. The engine has to be set beforehand, as extraction without
 * one gives a null node.
 */
#include "scripting/extractorengine.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/logging.h"
#include "scripting/pricescanner.h"

#include <QJSEngine>

using namespace Tavimo;

namespace {
// Depths 0 to 10 are accepted: eleven nested extractions at most.
constexpr int MaxDepth = 10;

void setPrice(QJSValue &obj, const PriceScanner::Match &price)
{
    obj.setProperty(QStringLiteral("totalPrice"), price.value);
    obj.setProperty(QStringLiteral("priceCurrency"), price.currency);
}
} // namespace

JsApi::ExtractorEngine::ExtractorEngine(QJSEngine *engine)
    : QObject(engine)
{ }

JsApi::ExtractorEngine::~ExtractorEngine() = default;

void JsApi::ExtractorEngine::setEngine(const Tavimo::ExtractorEngine *engine)
{
    m_engine = engine;
}

void JsApi::ExtractorEngine::setCurrentNode(const ExtractorDocumentNode &node)
{
    m_currentNode = node;
}

void JsApi::ExtractorEngine::clearCurrentNode()
{
    m_currentNode = {};
}

template<typename MakeNode>
ExtractorDocumentNode JsApi::ExtractorEngine::extractNested(MakeNode makeNode)
{
    if (!m_engine) {
        return {};
    }
    if (m_depth > MaxDepth) {
        qCWarning(logCategory) << "Recursion depth limit reached, aborting";
        return {};
    }

    // The engine is the caller's own, handed to us as const only because scripts run from const paths.
    auto engine = const_cast<Tavimo::ExtractorEngine *>(m_engine);
    const auto hints = engine->hints();
    // Kept because processing the new node may run another script, whose run sets and clears
    // m_currentNode on this same object.
    const auto parentNode = m_currentNode;
    engine->setHints(hints | Tavimo::ExtractorEngine::ScanFullPageImages);

    auto node = makeNode(engine->documentNodeFactory());
    // Appended before processing, so that a script run for the new node finds the topmost node of
    // the outer tree above it.
    m_currentNode.appendChild(node);
    ++m_depth;
    engine->processNode(node);
    --m_depth;

    engine->setHints(hints);
    m_currentNode = parentNode;
    return node;
}

ExtractorDocumentNode JsApi::ExtractorEngine::extract(const QByteArray &data)
{
    return extractNested([&data](const ExtractorDocumentNodeFactory *factory) { return factory->createNode(data); });
}

ExtractorDocumentNode JsApi::ExtractorEngine::extract(const QVariant &content, const QString &mimeType)
{
    return extractNested([&content, &mimeType](const ExtractorDocumentNodeFactory *factory) {
        return factory->createNode(content, mimeType);
    });
}

void JsApi::ExtractorEngine::extractPrice(const QString &text, const QJSValue &result) const
{
    const PriceScanner scanner;
    const auto price = scanner.scanHighest(text);
    if (!price.isValid()) {
        return;
    }
    // Arrays are objects too, so they are tested first. Elements that are not objects are passed
    // over.
    if (result.isArray()) {
        const auto length = result.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < length; ++i) {
            auto element = result.property(i);
            if (element.isObject()) {
                setPrice(element, price);
            }
        }
    } else if (result.isObject()) {
        // A copied QJSValue refers to the same JavaScript object, so the script sees the new
        // properties although result is const.
        auto obj = result;
        setPrice(obj, price);
    }
}
