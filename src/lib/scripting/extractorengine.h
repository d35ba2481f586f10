#pragma once

#include "engine/extractordocumentnode.h"
#include "tavimo_export.h"

#include <QByteArray>
#include <QJSValue>
#include <QObject>
#include <QVariant>

class QJSEngine;

namespace Tavimo {
class ExtractorEngine;

namespace JsApi {

/** The script object "ExtractorEngine": extraction of documents embedded in
 *  the one being processed, and price finding in text. */
class TAVIMO_EXPORT ExtractorEngine : public QObject
{
    Q_OBJECT
public:
    /** Serves @p engine, which becomes its parent. */
    explicit ExtractorEngine(QJSEngine *engine);
    ~ExtractorEngine() override;

    /** A node made from @p data as a child of the current node, fully processed;
     *  a null node when nested too deeply. */
    Q_INVOKABLE Tavimo::ExtractorDocumentNode extract(const QByteArray &data);
    /** The same for @p content already decoded, of type @p mimeType. */
    Q_INVOKABLE Tavimo::ExtractorDocumentNode extract(const QVariant &content, const QString &mimeType);
    /** Sets "totalPrice" and "priceCurrency" of @p result, or of each object
     *  in it when it is an array, to the total found in @p text. */
    Q_INVOKABLE void extractPrice(const QString &text, const QJSValue &result) const;

    /** Not owned. */
    void setEngine(const Tavimo::ExtractorEngine *engine);
    /** The node whose script is running; nested extraction appends to it. */
    void setCurrentNode(const ExtractorDocumentNode &node);
    void clearCurrentNode();

private:
    template<typename MakeNode>
    ExtractorDocumentNode extractNested(MakeNode makeNode);

    const Tavimo::ExtractorEngine *m_engine = nullptr;
    ExtractorDocumentNode m_currentNode;
    int m_depth = 0;
};
} // namespace JsApi
} // namespace Tavimo
