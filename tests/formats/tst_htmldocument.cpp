/*
 * Checks HTML parsing, element navigation, text extraction and XPath through the C++ interface,
 * the meta-object and a QJSEngine. Qt Test runs a slot that has a companion with the suffix _data
 * once per row of the table which that companion fills, and QFETCH reads the columns back by name
 * and type. A test parses its own markup into a document it owns, picks a start node with an XPath
 * expression and compares what the element reports. No state passes between tests or rows, so they
 * can run singly. In the navigation, attribute and text tables a null QString stands for something
 * missing, an empty one for something present but blank.
 */
#include "formats/htmldocument.h"
#include "formats/htmlelement.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Tavimo;
using namespace Qt::StringLiterals;

namespace {
// Called without a parent object, so the returned pointer is the only owner of the document.
// Elements are used just while it lives. It is null when parsing gives no document, and callers
// must check it before they dereference it.
std::unique_ptr<HtmlDocument> parseHtml(const QByteArray &html)
{
    return std::unique_ptr<HtmlDocument>(HtmlDocument::fromData(html));
}

// The first node @p xpath selects, or the root element for an empty expression.
HtmlElement select(const HtmlDocument &doc, const QString &xpath)
{
    if (xpath.isEmpty()) {
        return doc.root();
    }
    // A failed expression gives an invalid QVariant, and toList() turns that, like a number or a
    // string, into an empty list. No match and no node set therefore both end as a null element,
    // and constFirst() is never reached on an empty list.
    const auto nodes = doc.eval(xpath).toList();
    return nodes.isEmpty() ? HtmlElement() : nodes.constFirst().value<HtmlElement>();
}

// Flattens a node set to names, so that a table can hold the expected result as plain strings. A
// null element gets a marker of its own, because its name alone could not be told from an empty
// name.
QStringList nodeNames(const QVariant &nodeSet)
{
    QStringList result;
    for (const auto &v : nodeSet.toList()) {
        const auto e = v.value<HtmlElement>();
        result.push_back(e.isNull() ? QStringLiteral("<null>") : e.name());
    }
    return result;
}
} // namespace

// The test object has no members: documents live in local variables and end with the row. QVERIFY
// and QCOMPARE return from the slot when they fail, which is why a QVERIFY(doc) before the first
// use is enough to protect the lines after it.
class HtmlDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("rootName");
        QTest::addColumn<QString>("text");

        // The title counts as text of the root as well. Its "T" and the paragraph's "Hi" are
        // separate pieces, so they come out joined by one space.
        QTest::newRow("full page") << QByteArray(
            "<!DOCTYPE html><html><head><title>T</title></head><body><p>Hi</p></body></html>")
                                   << true << u"html"_s << u"T Hi"_s;
        QTest::newRow("fragment gets an implied html root") << QByteArray("<p>Hi</p>") << true << u"html"_s << u"Hi"_s;
        QTest::newRow("leading white space before markup")
            << QByteArray("\n  <div>x</div>") << true << u"html"_s << u"x"_s;
        // Neither the div, the p nor the span is closed, yet both texts must survive. The space in
        // "a b" is not in the markup; it is added where one piece of text ends and the next
        // begins.
        QTest::newRow("unclosed tags are repaired") << QByteArray("<div><p>a<span>b") << true << u"html"_s << u"a b"_s;
        QTest::newRow("stray end tags are ignored")
            << QByteArray("</td></tr><p>a</p></div></body>") << true << u"html"_s << u"a"_s;
        // Here the missing document is the expected result. The two null strings only fill the
        // row, since parse() returns before it compares them.
        QTest::newRow("empty input gives no document") << QByteArray() << false << QString() << QString();
    }

    void parse()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, parsed);
        QFETCH(QString, rootName);
        QFETCH(QString, text);

        const auto doc = parseHtml(html);
        // Compares the presence of a document first, so that a row which expects none can leave
        // early and a row which expects one fails here instead of dereferencing null.
        QCOMPARE(bool(doc), parsed);
        if (!doc) {
            return;
        }
        QCOMPARE(doc->root().name(), rootName);
        QCOMPARE(doc->root().recursiveContent(), text);
        // The raw data must be the input as written, with its leading white space, stray end tags
        // and unclosed elements, and not the repaired tree written out again.
        QCOMPARE(doc->rawData(), QString::fromUtf8(html));
    }

    void fromStringKeepsText()
    {
        // The umlaut and the accent would fit into Latin-1, the arrow would not. A detour through
        // a narrower encoding would thus show up in the raw data or in the parsed text.
        const QString html = u"<p>Zürich → Genève</p>"_s;
        const std::unique_ptr<HtmlDocument> doc(HtmlDocument::fromString(html));
        QVERIFY(doc);
        QCOMPARE(doc->rawData(), html);
        QCOMPARE(select(*doc, u"//p"_s).content(), u"Zürich → Genève"_s);
    }

    void parentOwnsDocument()
    {
        // QPointer becomes null by itself when its object is destroyed, so it can observe the
        // deletion from outside the scope. A unique_ptr would be wrong here: the owner deletes its
        // child at the closing brace, and the document would then be deleted twice.
        QPointer<HtmlDocument> doc;
        {
            QObject owner;
            doc = HtmlDocument::fromData("<p>x</p>", &owner);
            QVERIFY(doc);
            QCOMPARE(doc->parent(), &owner);
        }
        QVERIFY(doc.isNull());
    }

    // A row gives an XPath expression for the start node, property names separated by spaces that
    // are applied in turn, and the name of the element reached. A null name means that the walk
    // must end at a null element.
    void navigation_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("name");

        // The div holds, in this order, text, a comment, the i element, more text and the b
        // element. Each step between elements therefore has something to skip. The a and br
        // elements follow the div as its siblings.
        const QByteArray page = "<html><body><div id=\"d\">text<!-- c --><i>1</i> between <b>2</b></div>"
                                "<a href=\"x\">link</a><br></body></html>";
        QTest::newRow("firstChild skips text and comments") << page << u"//div"_s << u"firstChild"_s << u"i"_s;
        QTest::newRow("nextSibling skips text") << page << u"//i"_s << u"nextSibling"_s << u"b"_s;
        QTest::newRow("last sibling has no next") << page << u"//b"_s << u"nextSibling"_s << QString();
        QTest::newRow("element without children has no firstChild")
            << page << u"//br"_s << u"firstChild"_s << QString();
        // An empty start expression means the root. The walk goes from html to body, from there to
        // the div, and across to the a element.
        QTest::newRow("walk down and across from the root")
            << page << QString() << u"firstChild firstChild nextSibling"_s << u"a"_s;
        QTest::newRow("parent of a child element") << page << u"//b"_s << u"parent"_s << u"div"_s;
        QTest::newRow("parent of the root is null") << page << QString() << u"parent"_s << QString();
        QTest::newRow("parent of a text node is its element") << page << u"//a/text()"_s << u"parent"_s << u"a"_s;
        QTest::newRow("parent of an attribute is its element") << page << u"//a/@href"_s << u"parent"_s << u"a"_s;
        QTest::newRow("attribute has no element children") << page << u"//a/@href"_s << u"firstChild"_s << QString();
        // Each of the three steps is taken on an element that is already null. None may fail or
        // find its way back into the document.
        QTest::newRow("null element stays null")
            << page << u"//nothing"_s << u"parent firstChild nextSibling"_s << QString();
    }

    void navigation()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, start);
        QFETCH(QString, steps);
        QFETCH(QString, name);

        const auto doc = parseHtml(html);
        QVERIFY(doc);
        auto e = select(*doc, start);
        for (const auto &step : steps.split(u' ')) {
            // Through the meta-object, as scripts and filters reach it.
            const auto mo = HtmlElement::staticMetaObject;
            // indexOfProperty() gives -1 for an unknown name and property(-1) is invalid, so a
            // misspelt step or a renamed property fails at the next line instead of silently
            // yielding a null element.
            const auto prop = mo.property(mo.indexOfProperty(step.toLatin1().constData()));
            QVERIFY(prop.isValid());
            e = prop.readOnGadget(&e).value<HtmlElement>();
        }
        // Null is compared separately because QCOMPARE treats a null and an empty QString as
        // equal. Without this line an existing element with an empty name would pass as null.
        QCOMPARE(e.isNull(), name.isNull());
        QCOMPARE(e.name(), name);
    }

    void equality()
    {
        const auto doc = parseHtml("<div><b>1</b><b>2</b></div>");
        QVERIFY(doc);
        // Two b elements with the same name show that equality goes by node. Going up to the div
        // and down again reaches the first one and must compare equal, while its sibling, alike
        // except for its text, must not.
        const auto first = select(*doc, u"//b"_s);
        QCOMPARE(first.parent().firstChild(), first);
        QVERIFY(first != first.nextSibling());
        QCOMPARE(HtmlElement(), HtmlElement());
        QVERIFY(first != HtmlElement());
    }

    // The columns "value" and "has" are independent: the first is what the lookup returns, the
    // second what the presence test says. The row with the upper-case name is where they differ,
    // with a null value but a positive presence test.
    void attributes_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attr");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("has");

        QTest::newRow("present attribute") << QByteArray("<a href=\"https://example.com/x?a=1\">x</a>") << u"//a"_s
                                           << u"href"_s << u"https://example.com/x?a=1"_s << true;
        QTest::newRow("absent attribute is null")
            << QByteArray("<a href=\"x\">x</a>") << u"//a"_s << u"title"_s << QString() << false;
        QTest::newRow("empty value is empty, not null")
            << QByteArray("<a title=\"\">x</a>") << u"//a"_s << u"title"_s << u""_s << true;
        // HTML allows an attribute without a value. Its value then reads as its own name, so it is
        // neither null nor empty.
        QTest::newRow("attribute without value is present")
            << QByteArray("<input disabled>") << u"//input"_s << u"disabled"_s << u"disabled"_s << true;
        QTest::newRow("lookup is case-sensitive, presence test is not")
            << QByteArray("<a href=\"x\">x</a>") << u"//a"_s << u"HREF"_s << QString() << true;
        QTest::newRow("upper-case markup is read in lower case")
            << QByteArray("<A HREF=\"x\">x</A>") << u"//a"_s << u"href"_s << u"x"_s << true;
        QTest::newRow("entities in values are decoded")
            << QByteArray("<a title=\"Caf&eacute; &amp; Bar &#8364;\">x</a>") << u"//a"_s << u"title"_s
            << u"Café & Bar €"_s << true;
        QTest::newRow("unquoted value") << QByteArray("<td colspan=2>x</td>") << u"//td"_s << u"colspan"_s << u"2"_s
                                        << true;
        QTest::newRow("text node has no attributes")
            << QByteArray("<a href=\"x\">x</a>") << u"//a/text()"_s << u"href"_s << QString() << false;
        QTest::newRow("attribute node has no attributes")
            << QByteArray("<a href=\"x\">x</a>") << u"//a/@href"_s << u"href"_s << QString() << false;
        // The expression "/" selects the document node, which is not an element although it is
        // handed out as one. Asking it for attributes must give the same answer as for a null
        // element.
        QTest::newRow("document node has no attributes")
            << QByteArray("<a href=\"x\">x</a>") << u"/"_s << u"href"_s << QString() << false;
        QTest::newRow("null element") << QByteArray("<a href=\"x\">x</a>") << u"//nothing"_s << u"href"_s << QString()
                                      << false;
    }

    void attributes()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, element);
        QFETCH(QString, attr);
        QFETCH(QString, value);
        QFETCH(bool, has);

        const auto doc = parseHtml(html);
        QVERIFY(doc);
        const auto e = select(*doc, element);
        const auto v = e.attribute(attr);
        // The string comparison below cannot tell an absent attribute from one with an empty
        // value, so this line does.
        QCOMPARE(v.isNull(), value.isNull());
        QCOMPARE(v, value);
        QCOMPARE(e.hasAttribute(attr), has);
    }

    void attributeNames_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("names");

        // The names are deliberately not in alphabetical order. A sorted result would be class,
        // href, id and would fail.
        QTest::newRow("document order") << u"//a"_s << QStringList { u"id"_s, u"href"_s, u"class"_s };
        QTest::newRow("element without attributes") << u"//p"_s << QStringList();
        QTest::newRow("text node") << u"//a/text()"_s << QStringList();
        QTest::newRow("null element") << u"//nothing"_s << QStringList();
    }

    void attributeNames()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, names);

        const auto doc = parseHtml("<p><a id=\"1\" href=\"x\" class=\"c\">x</a></p>");
        QVERIFY(doc);
        QCOMPARE(select(*doc, element).attributes(), names);
    }

    // "content" is the element's own text only, "recursiveContent" that of its whole subtree. Most
    // rows give both, since the rules for joining pieces apply to either: trimmed ends, a space
    // between pieces that have no white space there, and line feeds for br, paragraphs and tables.
    void text_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("recursiveContent");

        QTest::newRow("br inside a paragraph is a line feed")
            << QByteArray("<p>a<br>b</p>") << u"//p"_s << u"a\nb"_s << u"a\nb"_s;
        QTest::newRow("child elements: own text only vs. whole subtree")
            << QByteArray("<div>Hello<span>World</span></div>") << u"//div"_s << u"Hello"_s << u"Hello World"_s;
        QTest::newRow("no space added after white space")
            << QByteArray("<div>Hello <span>World</span></div>") << u"//div"_s << u"Hello"_s << u"Hello World"_s;
        QTest::newRow("table rows are lines") << QByteArray("<table><tr><td>x</td></tr><tr><td>y</td></tr></table>")
                                              << u"//table"_s << QString(u""_s) << u"x\ny"_s;
        QTest::newRow("cells of a row share the line")
            << QByteArray("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>") << u"//table"_s << u""_s
            << u"a b\nc"_s;
        // The own text skips the table and joins its two pieces with a space. The text of the
        // subtree puts the table on lines of its own, so "after" starts a new line too.
        QTest::newRow("table starts a new line")
            << QByteArray("<div>before<table><tr><td>x</td></tr></table>after</div>") << u"//div"_s << u"before after"_s
            << u"before\nx\nafter"_s;
        QTest::newRow("paragraphs are lines")
            << QByteArray("<div><p>a</p><p>b</p></div>") << u"//div"_s << u""_s << u"a\nb"_s;
        // The style element is dropped but still separates the text around it: the result is "a
        // b", not "ab". A comment between two texts has the same effect.
        QTest::newRow("style is left out")
            << QByteArray("<div>a<style>.c { color: red }</style>b</div>") << u"//div"_s << u"a b"_s << u"a b"_s;
        QTest::newRow("upper-case style is left out")
            << QByteArray("<div>a<STYLE>p{}</STYLE></div>") << u"//div"_s << u"a"_s << u"a"_s;
        QTest::newRow("comments are left out")
            << QByteArray("<div>a<!-- hidden -->b</div>") << u"//div"_s << u"a b"_s << u"a b"_s;
        // Script text counts as part of the subtree, unlike style text. It is missing from the own
        // text because the script is a child element.
        QTest::newRow("script text is kept")
            << QByteArray("<div>a<script>var x;</script></div>") << u"//div"_s << u"a"_s << u"a var x;"_s;
        QTest::newRow("text is trimmed") << QByteArray("<p>  \t a b \n </p>") << u"//p"_s << u"a b"_s << u"a b"_s;
        QTest::newRow("inner runs of white space are kept")
            << QByteArray("<p>a   b\tc</p>") << u"//p"_s << u"a   b\tc"_s << u"a   b\tc"_s;
        QTest::newRow("no-break space becomes a space")
            << QByteArray("<p>a&nbsp;b</p>") << u"//p"_s << u"a b"_s << u"a b"_s;
        // After the i element come two no-break spaces and "a". They are dropped at the start of
        // that piece, and the one space in "x a" is the usual separator between pieces.
        QTest::newRow("leading no-break space is dropped")
            << QByteArray("<p><i>x</i>&nbsp;&nbsp;a</p>") << u"//p"_s << u"a"_s << u"x a"_s;
        QTest::newRow("carriage return and line feed become a line feed")
            << QByteArray("<p>a&#13;&#10;b</p>") << u"//p"_s << u"a\nb"_s << u"a\nb"_s;
        QTest::newRow("lone carriage return becomes a line feed")
            << QByteArray("<p>a&#13;b</p>") << u"//p"_s << u"a\nb"_s << u"a\nb"_s;
        QTest::newRow("carriage returns in a row count once")
            << QByteArray("<p>a&#13;&#13;&#13;b</p>") << u"//p"_s << u"a\nb"_s << u"a\nb"_s;
        // The carriage return is the last character of its piece. It is trimmed there before it
        // could become a line feed, so the pieces are joined by a space, in contrast to the rows
        // above where it stands between two letters.
        QTest::newRow("carriage return ending a piece is lost")
            << QByteArray("<p>a&#13;<i></i>b</p>") << u"//p"_s << u"a b"_s << u"a b"_s;
        QTest::newRow("named and numeric entities are decoded")
            << QByteArray("<p>Caf&eacute; &amp; &#x20AC;5 &#233;&lt;</p>") << u"//p"_s << u"Café & €5 é<"_s
            << u"Café & €5 é<"_s;
        QTest::newRow("unknown entity stays as written")
            << QByteArray("<p>a &bogus; b</p>") << u"//p"_s << u"a &bogus; b"_s << u"a &bogus; b"_s;
        // The two escaped bytes are the UTF-8 form of one letter. If the declared ISO 8859-1 were
        // followed, they would show up as two characters.
        QTest::newRow("text is read as UTF-8 whatever the page declares")
            << QByteArray("<html><head><meta charset=\"iso-8859-1\"></head><body><p>K\xc3\xa4se</p></body></html>")
            << u"//p"_s << u"Käse"_s << u"Käse"_s;
        // A selected text node has no own text, as that is collected from children, but counts as
        // its own subtree. The attribute row below is the reverse: its value is the own text and
        // the subtree is empty.
        QTest::newRow("text node selected by XPath")
            << QByteArray("<p>a<b>b</b></p>") << u"//p/text()"_s << u""_s << u"a"_s;
        QTest::newRow("attribute node: value as own text")
            << QByteArray("<a href=\"x\">y</a>") << u"//a/@href"_s << u"x"_s << u""_s;
        QTest::newRow("null element gives null text")
            << QByteArray("<p>a</p>") << u"//nothing"_s << QString() << QString();
    }

    void text()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, element);
        QFETCH(QString, content);
        QFETCH(QString, recursiveContent);

        const auto doc = parseHtml(html);
        QVERIFY(doc);
        const auto e = select(*doc, element);
        QCOMPARE(e.content(), content);
        QCOMPARE(e.content().isNull(), content.isNull());
        QCOMPARE(e.recursiveContent(), recursiveContent);
        QCOMPARE(e.recursiveContent().isNull(), recursiveContent.isNull());
    }

    // An empty context evaluates on the document, any other on the first element it selects. A
    // QStringList as the expected value stands for a node set and lists the node names; other
    // values must match in type as well.
    void xpath_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("count is a double") << QString() << u"count(//td)"_s << QVariant(3.0);
        QTest::newRow("boolean") << QString() << u"boolean(//table)"_s << QVariant(true);
        // Comparing a node set with a string is true in XPath as soon as one node has that text.
        // The cells hold 1, 2 and 3, so the result is a real false, not a failed evaluation.
        QTest::newRow("false boolean") << QString() << u"//td = 'nope'"_s << QVariant(false);
        QTest::newRow("string") << QString() << u"string(//title)"_s << QVariant(u"Ticket"_s);
        QTest::newRow("string of no node is empty") << QString() << u"string(//nothing)"_s << QVariant(u""_s);
        QTest::newRow("node set in document order")
            << QString() << u"//td"_s << QVariant(QStringList { u"td"_s, u"td"_s, u"td"_s });
        QTest::newRow("no match is an empty list") << QString() << u"//nothing"_s << QVariant(QStringList());
        QTest::newRow("relative path starts at the root")
            << QString() << u"body/p"_s << QVariant(QStringList { u"p"_s });
        // The first row of the table has two cells and the document three. Two names in the result
        // show that the path started at the selected row.
        QTest::newRow("relative path starts at the element")
            << u"//tr"_s << u"td"_s << QVariant(QStringList { u"td"_s, u"td"_s });
        QTest::newRow("context node is the element") << u"//p"_s << u"string(@class)"_s << QVariant(u"note"_s);
        QTest::newRow("text nodes are wrapped") << QString() << u"//p/text()"_s << QVariant(QStringList { u"text"_s });
        QTest::newRow("attribute nodes are wrapped")
            << QString() << u"//p/@class"_s << QVariant(QStringList { u"class"_s });
        // In XPath each element carries a namespace node for the built-in xml prefix, even without
        // a declaration. It counts as a result but cannot be wrapped as an element, so it takes
        // its place in the list as a null one.
        QTest::newRow("namespace nodes come back null")
            << u"//p"_s << u"namespace::*"_s << QVariant(QStringList { u"<null>"_s });
        // Failure gives an invalid QVariant, which callers can tell from the valid but empty list
        // of an expression that matches nothing.
        QTest::newRow("unparsable expression is invalid") << QString() << u"//td["_s << QVariant();
        QTest::newRow("unknown function is invalid") << QString() << u"nosuchfunction()"_s << QVariant();
        QTest::newRow("empty expression is invalid") << QString() << QString() << QVariant();
        QTest::newRow("null context is invalid") << u"//nothing"_s << u"count(//td)"_s << QVariant();
    }

    void xpath()
    {
        QFETCH(QString, context);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);

        const auto doc = parseHtml("<html><head><title>Ticket</title></head><body><p class=\"note\">Hi</p>"
                                   "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table></body></html>");
        QVERIFY(doc);
        const auto result = context.isEmpty() ? doc->eval(expression) : select(*doc, context).eval(expression);
        if (expected.metaType() == QMetaType::fromType<QStringList>()) {
            QCOMPARE(result.metaType(), QMetaType::fromType<QVariantList>());
            QCOMPARE(nodeNames(result), expected.toStringList());
        } else {
            // Types are compared first because QVariant treats numbers of different types as
            // equal: an int 3 would pass for the double 3.0 that is wanted here.
            QCOMPARE(result.metaType(), expected.metaType());
            QCOMPARE(result, expected);
        }
    }

    void nodeSetKeepsOrderAndContent()
    {
        // The three words are chosen so that sorting would change their order to one, three, two.
        const auto doc = parseHtml("<ul><li>one</li><li>two</li><li>three</li></ul>");
        QVERIFY(doc);
        QStringList texts;
        for (const auto &v : doc->eval(u"//li"_s).toList()) {
            texts.push_back(v.value<HtmlElement>().content());
        }
        // The inner parentheses are needed: braces do not keep the preprocessor from splitting
        // macro arguments at the commas.
        QCOMPARE(texts, (QStringList { u"one"_s, u"two"_s, u"three"_s }));
    }

    // Filters and scripts only see the meta-object, so everything must be reachable by name.
    void reachableByName()
    {
        const auto doc = parseHtml("<p class=\"c\">x</p>");
        QVERIFY(doc);
        // Looks the type up by its full name at run time, which works only once the type is
        // registered with the meta-type system.
        QVERIFY(QMetaType::fromName("Tavimo::HtmlElement").isValid());

        const auto root = doc->property("root");
        QCOMPARE(root.metaType(), QMetaType::fromType<HtmlElement>());
        QCOMPARE(root.value<HtmlElement>().name(), u"html"_s);
        QCOMPARE(doc->property("rawData").toString(), u"<p class=\"c\">x</p>"_s);

        QVariant nodes;
        QVERIFY(QMetaObject::invokeMethod(doc.get(), "eval", Q_RETURN_ARG(QVariant, nodes), Q_ARG(QString, u"//p"_s)));
        // value(0) returns an invalid variant for an empty list instead of asserting. A missing
        // match would thus reach the comparisons below as a null element and fail there.
        const auto p = nodes.toList().value(0).value<HtmlElement>();
        const auto mo = HtmlElement::staticMetaObject;
        QCOMPARE(mo.property(mo.indexOfProperty("content")).readOnGadget(&p).toString(), u"x"_s);
        QCOMPARE(mo.property(mo.indexOfProperty("isNull")).readOnGadget(&p).toBool(), false);

        QString cls;
        const auto attr = mo.method(mo.indexOfMethod("attribute(QString)"));
        // invokeOnGadget() takes a pointer to non-const data, hence the cast. The return and
        // argument types must be exactly those of the method, or the call returns false.
        QVERIFY(
            attr.invokeOnGadget(const_cast<HtmlElement *>(&p), Q_RETURN_ARG(QString, cls), Q_ARG(QString, u"class"_s)));
        QCOMPARE(cls, u"c"_s);
        QVERIFY(mo.indexOfMethod("eval(QString)") >= 0);
        // Not for scripts.
        QCOMPARE(mo.indexOfMethod("hasAttribute(QString)"), -1);
    }

    void scriptAccess_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("result");

        QTest::newRow("root element name") << u"doc.root.name"_s << u"html"_s;
        QTest::newRow("node set is an array") << u"doc.eval('//p').length"_s << u"2"_s;
        QTest::newRow("element text") << u"doc.eval('//p')[0].content"_s << u"x"_s;
        QTest::newRow("attribute call") << u"doc.eval('//p')[0].attribute('class')"_s << u"c"_s;
        // From html to body, on to the first p and across to the second, whose text is "z".
        QTest::newRow("navigation chain") << u"doc.root.firstChild.firstChild.nextSibling.recursiveContent"_s << u"z"_s;
        // With two paragraphs the sum is 3. If the count arrived as a string, JavaScript would
        // append the 1 and give "21".
        QTest::newRow("number result") << u"doc.eval('count(//p)') + 1"_s << u"3"_s;
        QTest::newRow("XPath from an element") << u"doc.eval('//p')[0].eval('string(b)')"_s << u"y"_s;
        QTest::newRow("null parent of the root") << u"doc.root.parent.isNull"_s << u"true"_s;
        QTest::newRow("raw data") << u"doc.rawData"_s << u"<p class=\"c\">x<b>y</b></p><p>z</p>"_s;
        QTest::newRow("failed XPath is undefined") << u"typeof doc.eval('//[')"_s << u"undefined"_s;
    }

    void scriptAccess()
    {
        QFETCH(QString, script);
        QFETCH(QString, result);

        const auto doc = parseHtml("<p class=\"c\">x<b>y</b></p><p>z</p>");
        QVERIFY(doc);
        QJSEngine engine;
        // Must come before newQObject(), which gives an object without an explicit setting to the
        // JavaScript side. The garbage collector could then delete the document that the
        // unique_ptr also deletes.
        QJSEngine::setObjectOwnership(doc.get(), QJSEngine::CppOwnership);
        engine.globalObject().setProperty(u"doc"_s, engine.newQObject(doc.get()));
        const auto value = engine.evaluate(script);
        // evaluate() reports an exception as an error object and not by failing, so without this
        // check its text would merely be compared with the expected result.
        QVERIFY2(!value.isError(), qPrintable(value.toString()));
        QCOMPARE(value.toString(), result);
    }

    // Each row must be survived; what it yields matters less. An empty "mustContain" accepts a
    // missing document or arbitrary text, a filled one demands a document whose text has that
    // part.
    void hostileInput_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("mustContain");

        QByteArray deep;
        for (int i = 0; i < 100000; ++i) {
            deep += "<div>";
        }
        deep += "bottom";
        QTest::newRow("deeply nested elements") << deep << QString();

        // Each round opens three elements, so this makes 60,000 nested levels on top of the outer
        // table, and none of them is closed.
        QByteArray deepTable = "<table>";
        for (int i = 0; i < 20000; ++i) {
            deepTable += "<tr><td><table>";
        }
        QTest::newRow("deeply nested tables") << deepTable << QString();

        QByteArray rows = "<table>";
        for (int i = 0; i < 20000; ++i) {
            rows += "<tr><td>row " + QByteArray::number(i) + "</td><td>&euro; 12,34</td></tr>";
        }
        // Asking for the text of the last row, number 19999, makes sure that the document is read
        // to its end and not cut off at some size.
        QTest::newRow("large document") << rows << u"row 19999"_s;

        // None of the four bytes forms a character: the first and the last begin a sequence that
        // is not continued, and the two between them never occur in UTF-8.
        QTest::newRow("invalid UTF-8 keeps the text around it")
            << QByteArray("<p>before \xe9\xff\xfe\xc3 after</p>") << u"after"_s;
        QTest::newRow("truncated UTF-8 at the end") << QByteArray("<p>end \xe2\x82") << u"end"_s;
        // The length is passed because the constructor would otherwise stop at the first NUL byte.
        // The next row needs it for the same reason.
        QTest::newRow("NUL bytes") << QByteArray("<p>a\0b</p><p>c</p>", 17) << QString();
        QTest::newRow("binary garbage") << QByteArray("<\x01\x02\x03\x80\x81\xfe\xff\x00\x00<<>>&#;&#x;</\x7f", 22)
                                        << QString();
        // 0x110000 is one more than the last Unicode code point, and the decimal number does not
        // fit into 32 bits.
        QTest::newRow("out of range character reference") << QByteArray("<p>x&#x110000;&#99999999999;y</p>") << u"x"_s;
        QTest::newRow("unterminated comment") << QByteArray("<p>a</p><!-- never closed <p>b</p>") << u"a"_s;
        QTest::newRow("unterminated attribute") << QByteArray("<a href=\"never closed>x</a>") << QString();
        QTest::newRow("unterminated tag") << QByteArray("<p>a</p><div") << u"a"_s;
        QTest::newRow("only a comment") << QByteArray("<!-- nothing -->") << QString();
        QTest::newRow("only a doctype") << QByteArray("<!DOCTYPE html>") << QString();
        QTest::newRow("only a start bracket") << QByteArray("<") << QString();
        QTest::newRow("processing instruction and CDATA")
            << QByteArray("<?xml version=\"1.0\"?><p><![CDATA[x]]>y</p>") << u"y"_s;
        QTest::newRow("huge attribute value") << ("<a href=\"" + QByteArray(1 << 20, 'x') + "\">x</a>") << QString();
        QTest::newRow("huge text node") << ("<p>" + QByteArray(1 << 22, 'y') + "</p>") << QString();
        QTest::newRow("external entity is not loaded")
            << QByteArray("<!DOCTYPE html SYSTEM \"http://127.0.0.1:1/x.dtd\"><p>ok</p>") << u"ok"_s;
    }

    void hostileInput()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, mustContain);

        const auto doc = parseHtml(html);
        if (!doc) {
            QVERIFY(mustContain.isEmpty());
            return;
        }
        const auto root = doc->root();
        const auto text = root.recursiveContent();
        QVERIFY(text.contains(mustContain));
        root.content();
        root.attributes();
        // The predicate keeps the last child element of each parent. In the deeply nested rows,
        // where elements are only children, that reaches every level, while a long run of siblings
        // adds just one element.
        for (const auto &v : doc->eval(u"//*[last()]"_s).toList()) {
            const auto e = v.value<HtmlElement>();
            e.content();
            e.parent().firstChild().nextSibling();
        }
        QVERIFY(doc->eval(u"count(//*)"_s).toDouble() >= 0.0);
        doc->eval(u"string(/)"_s);
    }
};

// A QJSEngine needs an application object, and this macro creates one without a GUI, so the tests
// run without a display. The generated moc file is included below because the class with Q_OBJECT
// is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(HtmlDocumentTest)

#include "tst_htmldocument.moc"
