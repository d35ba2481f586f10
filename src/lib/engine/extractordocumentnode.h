#pragma once

#include "engine/extractorresult.h"
#include "tavimo_export.h"

#include <QDateTime>
#include <QJSValue>
#include <QJsonArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QJSEngine;

namespace Tavimo {
class ExtractorDocumentNodePrivate;
class ExtractorDocumentProcessor;

/** A shared handle to one node of a document tree.
 *  Copies share the node; a child holds only a weak link to its parent.
 *  When the last handle of a node goes, its processor releases what it owns
 *  in the node's content. */
class TAVIMO_EXPORT ExtractorDocumentNode
{
    Q_GADGET
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(Tavimo::ExtractorDocumentNode parent READ parent)
    Q_PROPERTY(QVariantList childNodes READ childNodesVariant)
    Q_PROPERTY(QString mimeType READ mimeType)
    Q_PROPERTY(QJSValue content READ contentJsValue)
    Q_PROPERTY(QDateTime contextDateTime READ contextDateTime)
    Q_PROPERTY(QJsonArray result READ jsonLdResult)
    Q_PROPERTY(QVariant location READ location)

public:
    ExtractorDocumentNode();
    explicit ExtractorDocumentNode(const std::shared_ptr<ExtractorDocumentNodePrivate> &dd);
    ExtractorDocumentNode(const ExtractorDocumentNode &other);
    ExtractorDocumentNode(ExtractorDocumentNode &&other) noexcept;
    ~ExtractorDocumentNode();
    ExtractorDocumentNode &operator=(const ExtractorDocumentNode &other);
    ExtractorDocumentNode &operator=(ExtractorDocumentNode &&other) noexcept;

    /** Identity: both handles refer to the same node. */
    bool operator==(const ExtractorDocumentNode &other) const;
    bool operator!=(const ExtractorDocumentNode &other) const { return !(*this == other); }

    /** No content, no processor or no MIME type. */
    bool isNull() const;

    /** The parent while it is alive, else a null node. */
    ExtractorDocumentNode parent() const;
    void setParent(const ExtractorDocumentNode &parent);

    QString mimeType() const;
    void setMimeType(const QString &mimeType);

    QVariant content() const;
    void setContent(const QVariant &content);

    const ExtractorDocumentProcessor *processor() const;
    void setProcessor(const ExtractorDocumentProcessor *processor);

    const std::vector<ExtractorDocumentNode> &childNodes() const;
    /** Null children are not appended. */
    void appendChild(const ExtractorDocumentNode &child);

    ExtractorResult result() const;
    void addResult(ExtractorResult &&result);
    void setResult(ExtractorResult &&result);

    /** The own context date-time, else the nearest one up the parent chain. */
    QDateTime contextDateTime() const;
    void setContextDateTime(const QDateTime &contextDateTime);

    /** The own position in the parent (page index, Content-ID), else the nearest one up the chain. */
    QVariant location() const;
    void setLocation(const QVariant &location);

    QJsonArray jsonLdResult() const;
    QVariantList childNodesVariant() const;
    QJSValue contentJsValue() const;

    /** Stored on the topmost node of the chain, so every node below finds it. */
    void setScriptEngine(QJSEngine *jsEngine) const;

    /** The nodes below this one that match the filter described by the script object @p jsFilter. */
    Q_INVOKABLE QVariantList findChildNodes(const QJSValue &jsFilter) const;

    QString usedExtractor() const;
    void setUsedExtractor(const QString &extractorName);

private:
    std::shared_ptr<ExtractorDocumentNodePrivate> d;
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ExtractorDocumentNode)
