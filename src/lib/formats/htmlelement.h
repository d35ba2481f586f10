#pragma once

#include "tavimo_export.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

struct _xmlNode;

namespace Tavimo {

class HtmlDocument;

/** One node of a parsed HTML page.
 *  A non-owning handle: it is only valid as long as the HtmlDocument it was
 *  taken from exists. Nodes other than elements (text, attributes) can be
 *  held too when an XPath expression selects them. */
class TAVIMO_EXPORT HtmlElement
{
    Q_GADGET
    Q_PROPERTY(bool isNull READ isNull)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(Tavimo::HtmlElement parent READ parent)
    Q_PROPERTY(Tavimo::HtmlElement firstChild READ firstChild)
    Q_PROPERTY(Tavimo::HtmlElement nextSibling READ nextSibling)
    Q_PROPERTY(QString content READ content)
    Q_PROPERTY(QString recursiveContent READ recursiveContent)

public:
    HtmlElement() = default;

    bool isNull() const;
    QString name() const;
    /** The parent when it is an element; the document node is not. */
    HtmlElement parent() const;
    /** The first child element; text and comments are skipped. */
    HtmlElement firstChild() const;
    /** The next sibling element; text and comments are skipped. */
    HtmlElement nextSibling() const;

    /** The element's own text, with "br" as line breaks; child elements are ignored. */
    QString content() const;
    /** The text of the whole subtree with line breaks after rows and paragraphs; "style" is left out. */
    QString recursiveContent() const;

    /** The value of the attribute @p attr (case-sensitive), null when absent. */
    Q_INVOKABLE QString attribute(const QString &attr) const;
    /** True when an attribute of this name exists, ignoring ASCII case. */
    bool hasAttribute(const QString &attr) const;
    /** The attribute names in document order. */
    QStringList attributes() const;

    /** Evaluates @p xpath with this node as context node.
     *  Gives a list of HtmlElement for node sets, or a bool, double or text;
     *  an invalid variant when the expression cannot be evaluated. */
    Q_INVOKABLE QVariant eval(const QString &xpath) const;

    bool operator==(const HtmlElement &other) const { return m_node == other.m_node; }
    bool operator!=(const HtmlElement &other) const { return m_node != other.m_node; }

private:
    friend class HtmlDocument;
    explicit HtmlElement(_xmlNode *node);

    _xmlNode *m_node = nullptr;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::HtmlElement)
