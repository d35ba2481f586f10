#pragma once

// Small document processors for driving the node factory and the engine in
// tests, registered under MIME types of their own.

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"

#include <QString>

#include <utility>

namespace TestProcessors {

/** Takes bytes starting with a prefix as text; other bytes decode to nothing. */
class PrefixProcessor : public Tavimo::ExtractorDocumentProcessor
{
public:
    explicit PrefixProcessor(QByteArray prefix, bool sniffs = true)
        : m_prefix(std::move(prefix))
        , m_sniffs(sniffs)
    { }

    bool acceptsData(const QByteArray &data, QStringView) const override
    {
        return m_sniffs && data.startsWith(m_prefix);
    }

    Tavimo::ExtractorDocumentNode nodeFromData(const QByteArray &data) const override
    {
        Tavimo::ExtractorDocumentNode node;
        if (data.startsWith(m_prefix)) {
            node.setContent(QString::fromUtf8(data));
        }
        return node;
    }

private:
    QByteArray m_prefix;
    bool m_sniffs;
};

/** Counts how often it released a node. */
class CountingProcessor : public Tavimo::ExtractorDocumentProcessor
{
public:
    void releaseNode(Tavimo::ExtractorDocumentNode &node) const override
    {
        ++releaseCount;
        if (keepHandle) {
            // A processor holding on to the node past its release must not cause a second one.
            kept = node;
        }
    }

    mutable int releaseCount = 0;
    bool keepHandle = false;
    mutable Tavimo::ExtractorDocumentNode kept;
};

/** A line list ("LIST" then one item per line) expanded into one child per line through the engine's factory. */
class ListProcessor : public PrefixProcessor
{
public:
    explicit ListProcessor(QString itemMimeType)
        : PrefixProcessor("LIST\n")
        , m_itemMimeType(std::move(itemMimeType))
    { }

    void expandChildren(Tavimo::ExtractorDocumentNode &node, const Tavimo::ExtractorEngine *engine) const override
    {
        const auto lines = node.content().toString().split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            auto child = engine->documentNodeFactory()->createNode(lines[i].toUtf8(), {}, m_itemMimeType);
            node.appendChild(child);
        }
    }

private:
    QString m_itemMimeType;
};

inline Tavimo::ExtractorDocumentNode makeNode(const Tavimo::ExtractorDocumentProcessor *processor,
    const QString &mimeType, const QVariant &content = QStringLiteral("content"))
{
    Tavimo::ExtractorDocumentNode node;
    node.setProcessor(processor);
    node.setMimeType(mimeType);
    node.setContent(content);
    return node;
}
} // namespace TestProcessors
