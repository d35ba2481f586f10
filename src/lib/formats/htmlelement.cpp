/*
 * Gives read access to libxml2 nodes: navigation, text, attributes and XPath, each starting from
 * the one node pointer a handle holds. Text takes two routes, a flat loop over the children in
 * content() and a depth-first walk in recursiveContent(), and both feed a TextAccumulator, which
 * decides on spaces and line ends. Strings that libxml2 allocates are owned by XmlString until
 * they are copied into a QString. Results follow one convention: a null handle gives null or empty
 * values, while an existing node without text gives an empty but non-null string.
 */
#include "formats/htmlelement.h"

#include "engine/logging.h"
#include "formats/libxmlerrorsilencer_p.h"

#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
#include <libxml/xpath.h>

#include <memory>
#include <vector>

using namespace Tavimo;

namespace {
// libxml2's free function is a variable, which a library loaded on first use
// cannot hand out before it is loaded: it is asked for instead.
struct XmlStringDeleter
{
    // unique_ptr does not call its deleter for a null pointer, so a missing attribute needs no
    // check here.
    void operator()(xmlChar *string) const
    {
        xmlFreeFunc freeFunction = nullptr;
        xmlMemGet(&freeFunction, nullptr, nullptr, nullptr);
        freeFunction(string);
    }
};
using XmlString = std::unique_ptr<xmlChar, XmlStringDeleter>;


// Null stays a null QString, which lets attribute() tell an absent attribute from an empty one.
QString fromXmlString(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Checks the type first, since text and comment nodes have names of their own in libxml2. Case is
// ignored for ASCII letters, so "BR" matches "br".
bool isElementNamed(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && node->name && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

/** Builds plain text out of text nodes: pieces are separated by a space where
 *  they would otherwise run together, and line ends are normalised to "\n". */
class TextAccumulator
{
public:
    // Leading white space of a piece is dropped and replaced by one space, unless the text so far
    // is empty or already ends in white space. "Seat" followed by "  12A" gives "Seat 12A"; a
    // piece of blanks after "Seat" leaves "Seat ", which later pieces do not widen.
    void append(QStringView piece)
    {
        if (piece.isEmpty()) {
            return;
        }
        if (!m_text.isEmpty() && !m_text.back().isSpace()) {
            m_text += u' ';
        }
        qsizetype i = 0;
        while (i < piece.size() && piece[i].isSpace()) {
            ++i;
        }
        // A carriage return is held back until the next character is known: "A\r\nB" and "A\rB"
        // both become "A\nB". One at the end of the piece is dropped.
        bool pendingCr = false;
        for (; i < piece.size(); ++i) {
            const QChar c = piece[i];
            if (c == u'\r') {
                pendingCr = true;
                continue;
            }
            if (pendingCr) {
                pendingCr = false;
                if (c != u'\n') {
                    m_text += u'\n';
                }
            }
            // Non-breaking spaces become plain ones, so callers can match and split on an ordinary
            // space.
            m_text += c == QChar::Nbsp ? QChar(u' ') : c;
        }
    }

    void append(const xmlChar *piece)
    {
        if (piece && *piece) {
            append(QString::fromUtf8(reinterpret_cast<const char *>(piece)));
        }
    }

    // Entity references carry their text in the entity, not in the node.
    void appendContentOf(const xmlNode *node)
    {
        const XmlString content(xmlNodeGetContent(node));
        append(content.get());
    }

    // Keeps what is already there, so two "br" in a row leave an empty line in content(), unlike
    // breakLine().
    void appendLineFeed() { m_text += u'\n'; }

    // Trimming first makes repeated breaks collapse: "A\n" becomes "A" and then "A\n" again. A "p"
    // that ends inside a table row therefore adds one line end, not two.
    void breakLine()
    {
        m_text = std::move(m_text).trimmed();
        m_text += u'\n';
    }

    // Callable on an rvalue only, because it moves the text out and leaves the accumulator spent.
    QString result() &&
    {
        // Text of an existing node is never null, only possibly empty.
        auto text = std::move(m_text).trimmed();
        return text.isNull() ? QStringLiteral("") : text;
    }

private:
    QString m_text;
};

struct XPathContextDeleter
{
    void operator()(xmlXPathContext *ctx) const { xmlXPathFreeContext(ctx); }
};
struct XPathObjectDeleter
{
    void operator()(xmlXPathObject *obj) const { xmlXPathFreeObject(obj); }
};

// libxml2 prints XPath errors to stderr unless the context has a handler.
void ignoreXPathError(void *, xmlErrorPtr) { }

} // namespace

HtmlElement::HtmlElement(_xmlNode *node)
    : m_node(node)
{ }

bool HtmlElement::isNull() const
{
    return !m_node;
}

QString HtmlElement::name() const
{
    return m_node ? fromXmlString(m_node->name) : QString();
}

HtmlElement HtmlElement::parent() const
{
    if (!m_node || !m_node->parent || m_node->parent->type != XML_ELEMENT_NODE) {
        return {};
    }
    return HtmlElement(m_node->parent);
}

HtmlElement HtmlElement::firstChild() const
{
    return m_node ? HtmlElement(xmlFirstElementChild(m_node)) : HtmlElement();
}

HtmlElement HtmlElement::nextSibling() const
{
    return m_node ? HtmlElement(xmlNextElementSibling(m_node)) : HtmlElement();
}

QString HtmlElement::content() const
{
    if (!m_node) {
        return {};
    }
    TextAccumulator text;
    // Child elements add no text but still separate it: "a<b>x</b>c" gives "a c". For an attribute
    // node selected by XPath the children are its text, so this returns the attribute's value,
    // whereas recursiveContent() gives an empty string for it.
    for (auto child = m_node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text.append(child->content);
            break;
        case XML_ELEMENT_NODE:
            if (isElementNamed(child, "br")) {
                text.appendLineFeed();
            }
            break;
        case XML_ENTITY_REF_NODE:
            text.appendContentOf(child);
            break;
        default:
            break;
        }
    }
    return std::move(text).result();
}

QString HtmlElement::recursiveContent() const
{
    if (!m_node) {
        return {};
    }
    TextAccumulator text;

    // Whether the children of a node are visited.
    const auto enter = [&text](xmlNode *node) {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            if (isElementNamed(node, "style")) {
                return false;
            }
            // A table starts on a new line even when text stands directly before it; its rows end
            // their own lines in the leave step.
            if (isElementNamed(node, "table")) {
                text.breakLine();
            }
            return true;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text.append(node->content);
            return false;
        case XML_ATTRIBUTE_NODE:
        case XML_COMMENT_NODE:
            return false;
        case XML_ENTITY_REF_NODE:
            text.appendContentOf(node);
            return true;
        default:
            return true;
        }
    };
    const auto leave = [&text](xmlNode *node) {
        if (isElementNamed(node, "tr") || isElementNamed(node, "br") || isElementNamed(node, "p")) {
            text.breakLine();
        }
    };

    // Iterative, so that deeply nested markup cannot exhaust the stack. The
    // path is kept explicitly because the children of an entity reference do
    // not point back to it.
    std::vector<xmlNode *> path;
    xmlNode *node = m_node;
    while (node) {
        // Descends only when the node has children to visit; leaves and refused nodes fall through
        // and are left at once. For a row with the cells "A" and "B" the walk appends "A", climbs
        // out of the first cell, appends "B", then leaves the row, giving "A B" and a line break
        // that result() trims at the end.
        if (enter(node) && node->children) {
            path.push_back(node);
            node = node->children;
            continue;
        }
        leave(node);
        while (true) {
            // Tested before the sibling step: an empty path means the walk is back at the starting
            // node, whose siblings are outside the subtree.
            if (path.empty()) {
                node = nullptr;
                break;
            }
            if (node->next) {
                node = node->next;
                break;
            }
            // No sibling is left, so the parent is finished. It is left here, after its children,
            // which puts the line break behind the text of a row or paragraph.
            node = path.back();
            path.pop_back();
            leave(node);
        }
    }
    return std::move(text).result();
}

QString HtmlElement::attribute(const QString &attr) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE) {
        return {};
    }
    // xmlGetProp() returns an allocated copy, which the XmlString frees after the conversion.
    const XmlString value(xmlGetProp(m_node, BAD_CAST attr.toUtf8().constData()));
    return fromXmlString(value.get());
}

bool HtmlElement::hasAttribute(const QString &attr) const
{
    // The attribute list exists in element nodes only; libxml2's attribute struct has no such
    // field, so reading it from a node of that type would be invalid.
    if (!m_node || m_node->type != XML_ELEMENT_NODE) {
        return false;
    }
    const auto name = attr.toUtf8();
    for (auto prop = m_node->properties; prop; prop = prop->next) {
        // Ignoring case makes this wider than attribute(): for an attribute "href", asking for
        // "HREF" gives true here but a null value there.
        if (prop->name && xmlStrcasecmp(prop->name, BAD_CAST name.constData()) == 0) {
            return true;
        }
    }
    return false;
}

QStringList HtmlElement::attributes() const
{
    QStringList names;
    if (!m_node || m_node->type != XML_ELEMENT_NODE) {
        return names;
    }
    for (auto prop = m_node->properties; prop; prop = prop->next) {
        names.push_back(fromXmlString(prop->name));
    }
    return names;
}

QVariant HtmlElement::eval(const QString &xpath) const
{
    if (!m_node) {
        return {};
    }
    // Declared before the result, so it is destroyed after it, and its last error can still be
    // read when evaluation fails.
    std::unique_ptr<xmlXPathContext, XPathContextDeleter> ctx(xmlXPathNewContext(m_node->doc));
    if (!ctx) {
        qCDebug(logCategory) << "Failed to create XPath context";
        return {};
    }
    // Relative expressions start here: ".//td" searches below this node, while "//td" searches the
    // whole document.
    ctx->node = m_node;
    ctx->error = ignoreXPathError;

    const auto expr = xpath.toUtf8();
    const LibXmlErrorSilencer silencer;
    std::unique_ptr<xmlXPathObject, XPathObjectDeleter> result(xmlXPathEval(BAD_CAST expr.constData(), ctx.get()));
    if (!result) {
        qCDebug(logCategory) << "XPath evaluation failed:" << xpath
                             << QString::fromUtf8(ctx->lastError.message).trimmed();
        return {};
    }

    switch (result->type) {
    case XPATH_NODESET: {
        QVariantList elements;
        const xmlNodeSet *nodes = result->nodesetval;
        // No match is a valid outcome and gives an empty list, distinct from the invalid variant
        // of a failed evaluation.
        if (!nodes || !nodes->nodeTab || nodes->nodeNr <= 0) {
            return elements;
        }
        elements.reserve(nodes->nodeNr);
        for (int i = 0; i < nodes->nodeNr; ++i) {
            xmlNode *node = nodes->nodeTab[i];
            // Namespace nodes are copies freed with the result object, so they
            // cannot be handed out; a null element keeps the count right.
            const bool usable = node && node->type != XML_NAMESPACE_DECL;
            // The nodes belong to the document, not to the result object, so the handles stay
            // usable after the result is freed on return.
            elements.push_back(QVariant::fromValue(usable ? HtmlElement(node) : HtmlElement()));
        }
        return elements;
    }
    case XPATH_BOOLEAN:
        return QVariant(result->boolval != 0);
    // Numbers arrive as double, even for counts: "count(//tr)" over three rows gives 3.0, while
    // "count(//tr) > 2" takes the boolean branch.
    case XPATH_NUMBER:
        return QVariant(result->floatval);
    case XPATH_STRING:
        return QVariant(fromXmlString(result->stringval));
    default:
        return {};
    }
}
