#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QJSValue>
#include <QStringView>
#include <QVariant>

class QJSEngine;
struct QMetaObject;

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorEngine;
class ExtractorFilter;

/** Knows one kind of document: recognises and decodes its bytes, expands a
 *  node into children, may extract results itself and answers filters.
 *  One instance per kind serves the whole process, so processors keep no
 *  per-document state. */
class TAVIMO_EXPORT ExtractorDocumentProcessor
{
public:
    virtual ~ExtractorDocumentProcessor();

    /** Whether @p encodedData looks like this processor's kind of document. */
    virtual bool acceptsData(const QByteArray &encodedData, QStringView fileName) const;
    /** Decodes @p encodedData into a node; a node without content when that fails. */
    virtual ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const;
    /** Wraps already decoded content into a node. */
    virtual ExtractorDocumentNode nodeFromContent(const QVariant &decodedData) const;
    /** Creates the child nodes of @p node through the engine's node factory. */
    virtual void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const;
    /** Appends the children's results to @p node; the last child with a used extractor names it. */
    virtual void mergeChildResults(ExtractorDocumentNode &node) const;
    virtual void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const;
    /** Whether the field named by @p filter in @p node's content matches its expression. */
    virtual bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const;
    virtual void afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const;
    virtual QJSValue contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const;
    /** Frees what this processor owns in @p node's content; runs once, when the node's last handle goes. */
    virtual void releaseNode(ExtractorDocumentNode &node) const;

protected:
    /** Follows the dot-separated @p path through nested gadgets and matches the value at its end. */
    static bool matchesGadget(
        const ExtractorFilter &filter, QStringView path, const QMetaObject *mo, const void *gadget);
};
} // namespace Tavimo
