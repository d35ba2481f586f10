#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "formats/htmldocument.h"
#include "processors/htmldocumentprocessor_p.h"
#include "shared/json.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {
/** Stands in for the image processor: keeps the bytes it is given. */
class PngProcessor : public ExtractorDocumentProcessor
{
public:
    // Accepts any bytes and never returns a node without content, so if an image is missing among
    // the children, the HTML side left it out and not this class.
    ExtractorDocumentNode nodeFromData(const QByteArray &data) const override
    {
        ExtractorDocumentNode node;
        node.setContent(data);
        return node;
    }
};

// Differs from image/png on purpose of the comparison in testChildren: a child that reports this
// type must have been routed to PngProcessor, because the fixtures themselves only name image/png.
const auto pngType = u"application/x-tavimo-test-png"_s;

// Fixtures are written with single quotes, each standing for a double quote.
QByteArray q(const char *text)
{
    // Every single quote is replaced, so a fixture passed through here cannot contain a literal
    // apostrophe. For example, {'n': 1} becomes {"n": 1}. The text ends at its first null byte, so
    // binary data must not take this way.
    QByteArray data(text);
    data.replace('\'', '"');
    return data;
}

// The title counts as page text, which is why expected texts in the tests below start with
// "Booking".
QByteArray page(const QByteArray &body)
{
    return "<html><head><title>Booking</title></head><body>" + body + "</body></html>";
}

// The JSON is inserted without escaping, so a case can put &quot; or broken syntax in front of the
// processor exactly as written.
QByteArray jsonLdBlock(const QByteArray &json)
{
    return "<script type=\"application/ld+json\">" + json + "</script>";
}
} // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data slot runs once for each
// row of that table, and QFETCH reads the columns by the names given to addColumn, so names and
// types must agree in both places.
class HtmlDocumentProcessorTest : public QObject
{
    Q_OBJECT
private:
    // Used to create nodes directly, without an engine, and to register the PNG processor.
    ExtractorDocumentNodeFactory m_factory;

    // Uses a new engine for each call, so no state passes from one row to the next. The MIME type
    // is left to detection. A wrong guess only prints a warning and extraction still runs, so the
    // comparison in the caller fails with a hint about the cause next to it.
    static QJsonArray extract(const QByteArray &html)
    {
        ExtractorEngine engine;
        engine.setData(html);
        if (engine.rootDocumentNode().mimeType() != QLatin1String("text/html")) {
            qWarning() << "not taken as HTML:" << engine.rootDocumentNode().mimeType();
        }
        return engine.extract();
    }

private Q_SLOTS:
    // Must run before testChildren, which Qt Test ensures by calling initTestCase first. The
    // engines there are never given m_factory and yet have to find this processor, so the
    // registration has to reach beyond this one factory object.
    void initTestCase() { m_factory.registerProcessor(std::make_unique<PngProcessor>(), pngType, { u"image/png" }); }

    void testNodeFromData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isHtml");

        QTest::newRow("a page") << page("<p>Hello</p>") << true;
        QTest::newRow("a fragment") << QByteArray("<p>Hello</p>") << true;
        // Parsing alone is not enough for a node: an html element with no element below it is
        // expected to be rejected, although it is a tag the parser knows.
        QTest::newRow("a root element without element children") << QByteArray("<html></html>") << false;
        QTest::newRow("only a comment") << QByteArray("<!-- nothing -->") << false;
    }

    void testNodeFromData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isHtml);

        // Naming the type does not force a node into being. For the rejected rows the node is
        // null, and document() has to cope with that null node and return a null pointer.
        const auto node = m_factory.createNode(data, {}, u"text/html");
        QCOMPARE(node.isNull(), !isHtml);
        QCOMPARE(HtmlDocumentProcessor::document(node) != nullptr, isHtml);
    }

    // Covers who deletes the document. A node that parsed the HTML itself, from bytes or from
    // text, takes the document with it when it goes, while a node wrapped around an existing
    // document leaves that one alone. QPointer turns null when its object is destroyed, which
    // makes both outcomes visible.
    void testOwnership()
    {
        QPointer<HtmlDocument> owned;
        {
            // No type is given here, so this also checks that a page is detected as text/html from
            // its content.
            const auto node = m_factory.createNode(page("<p>x</p>"));
            QCOMPARE(node.mimeType(), u"text/html"_s);
            owned = HtmlDocumentProcessor::document(node);
            QVERIFY(owned);
        }
        // The node has just left its scope and nothing else held the document, so a pointer that
        // is still set would mean a leak.
        QVERIFY(!owned);

        {
            const auto node = m_factory.createNode(QVariant(QString::fromUtf8(page("<p>from text</p>"))), u"text/html");
            QVERIFY(!node.isNull());
            owned = HtmlDocumentProcessor::document(node);
            QVERIFY(owned);
            QCOMPARE(owned->root().recursiveContent().simplified(), u"Booking from text"_s);
        }
        QVERIFY(!owned);

        // Declared outside the inner scope so that the document outlives the node that borrows it.
        std::unique_ptr<HtmlDocument> borrowed(HtmlDocument::fromData(page("<p>y</p>")));
        QPointer<HtmlDocument> guard(borrowed.get());
        {
            const auto node = m_factory.createNode(QVariant::fromValue(borrowed.get()), u"text/html");
            QVERIFY(!node.isNull());
            QCOMPARE(HtmlDocumentProcessor::document(node), borrowed.get());
        }
        // Had the node deleted the borrowed document, the guard would be null here and the
        // unique_ptr would delete it a second time at the end of the test.
        QVERIFY(guard);
    }

    void testFilterAndScriptAccess()
    {
        const auto node = m_factory.createNode(page("<p>Booking code ABC123</p>"));
        // The rawData field makes the filter look at the document's own content. The pattern may
        // match anywhere in it: "code ABC123" is found in the middle of the paragraph.
        ExtractorFilter filter;
        filter.setMimeType(u"text/html"_s);
        filter.setFieldName(u"rawData"_s);
        filter.setPattern(u"code [A-Z]{3}\\d+"_s);
        QVERIFY(filter.matches(node));
        // Changing the pattern on the same filter shows that the first match came from the text
        // and not from the MIME type alone.
        filter.setPattern(u"no such text"_s);
        QVERIFY(!filter.matches(node));

        QJSEngine jsEngine;
        // Exposes the document to scripts as "doc". The node is still in scope while the
        // expressions below are evaluated.
        jsEngine.globalObject().setProperty(u"doc"_s, node.processor()->contentAsScriptValue(node, &jsEngine));
        QCOMPARE(jsEngine.evaluate(u"doc.root.name"_s).toString(), u"html"_s);
        // eval() takes an XPath expression and gives an indexable result; the page has a single p
        // element, so index 0 is the booking text.
        QCOMPARE(jsEngine.evaluate(u"doc.eval('//p')[0].content"_s).toString(), u"Booking code ABC123"_s);
    }

    // Each row lists the bytes expected in the image children, in order; an empty list means that
    // the markup must give no image child.
    void testChildren_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("images");

        // These 17 bytes are not a real PNG, so the image type can only come from the header of
        // the data URL. In Base64 they make 24 characters, including one padding sign.
        const QByteArray payload("PNG payload bytes");
        const auto base64 = payload.toBase64();
        QTest::newRow("a PNG data URL becomes an image")
            << "<img src=\"data:image/png;base64," + base64 + "\">" << QList<QByteArray> { payload };
        // Spaces surround the data, and a line feed and an asterisk split it after the eighth
        // character. The decoder has to pass over them and still give the same 17 bytes.
        QTest::newRow("Base64 is trimmed and skips foreign characters") << "<img src=\"data:image/png;base64,  "
                + base64.left(8) + "\n*" + base64.mid(8) + " \">" << QList<QByteArray> { payload };
        QTest::newRow("media type parameters before base64")
            << "<img src=\"data:image/png;name=code.png;base64," + base64 + "\">" << QList<QByteArray> { payload };
        // Percent escapes are not decoded either: %20 stays three characters in the child's
        // content.
        QTest::newRow("without base64 the bytes are taken as they are")
            << QByteArray("<img src=\"data:image/png,raw%20bytes\">") << QList<QByteArray> { "raw%20bytes" };
        QTest::newRow("a JPEG data URL is ignored")
            << "<img src=\"data:image/jpeg;base64," + base64 + "\">" << QList<QByteArray>();
        // The media type has to be the first header part, so "base64" in that place makes the
        // image/png after it count for nothing.
        QTest::newRow("base64 as first header part is no PNG")
            << "<img src=\"data:base64;image/png," + base64 + "\">" << QList<QByteArray>();
        QTest::newRow("a data URL without a comma is ignored")
            << QByteArray("<img src=\"data:image/png;base64\">") << QList<QByteArray>();
        QTest::newRow("the scheme is case-sensitive")
            << "<img src=\"DATA:image/png;base64," + base64 + "\">" << QList<QByteArray>();
        QTest::newRow("linked images are ignored")
            << QByteArray("<img src=\"https://example.org/code.png\">") << QList<QByteArray>();
        // Four Base64 characters decode to 3 bytes, which is below the size limit. The 11-byte
        // contents in the rows before and after this one are still accepted.
        QTest::newRow("too small an image gives no child")
            << QByteArray("<img src=\"data:image/png;base64,AAAA\">") << QList<QByteArray>();
        QTest::newRow("images in document order, nested ones included")
            << "<div><p><img src=\"data:image/png,first image\"></p></div><img src=\"data:image/png;base64," + base64
                + "\">"
            << QList<QByteArray> { "first image", payload };
    }

    // Expands the root node and checks the children: first the images in document order, then one
    // plain text node with the text of the whole page.
    void testChildren()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, images);

        ExtractorEngine engine;
        // The paragraph stands before the images in the markup, yet its text is expected in the
        // last child, so the position of text in the page does not affect the order of the
        // children.
        engine.setData(page("<p>Seat 12A</p>" + body));
        auto root = engine.rootDocumentNode();
        QCOMPARE(root.mimeType(), u"text/html"_s);
        engine.processNode(root);

        const auto &children = root.childNodes();
        // The extra one is the text node. The cast gives both sides the same type, as QCOMPARE
        // requires. A mismatch leaves the test here, so the indexes in the loop below stay in
        // range.
        QCOMPARE(qsizetype(children.size()), images.size() + 1);
        for (qsizetype i = 0; i < images.size(); ++i) {
            QCOMPARE(children[i].mimeType(), pngType);
            QCOMPARE(children[i].content().toByteArray(), images[i]);
        }
        QCOMPARE(children.back().mimeType(), u"text/plain"_s);
        QCOMPARE(children.back().content().toString().simplified(), u"Booking Seat 12A"_s);
    }

    // The expected text is parsed before the comparison, so the order of keys and the spacing in
    // it do not matter, but the order of array elements does.
    void testJsonLdBlocks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("one object") << jsonLdBlock(q("{'@type': 'FlightReservation', 'reservationNumber': 'XYZ'}"))
                                    << (q("[{'@type': 'FlightReservation', 'reservationNumber': 'XYZ'}]"));
        // The elements join the result one by one; the block's array is not nested inside the
        // result array.
        QTest::newRow("an array gives its elements")
            << jsonLdBlock(q("[{'@type': 'A'}, {'@type': 'B'}]")) << (q("[{'@type': 'A'}, {'@type': 'B'}]"));
        QTest::newRow("blocks in document order")
            << jsonLdBlock(q("{'@type': 'A'}")) + "<div><p>" + jsonLdBlock(q("{'@type': 'B'}")) + "</p></div>"
            << (q("[{'@type': 'A'}, {'@type': 'B'}]"));
        QTest::newRow("other script types are ignored")
            << (q("<script type='application/json'>{'@type': 'A'}</script>")) << QByteArray("[]");
        QTest::newRow("objects back to back are repaired into an array")
            << jsonLdBlock(q("{'@type': 'A'}{'@type': 'B'}")) << (q("[{'@type': 'A'}, {'@type': 'B'}]"));
        QTest::newRow("objects back to back after white space")
            << jsonLdBlock("\n  {\"@type\": \"A\"}{\"@type\": \"B\"}\n") << (q("[{'@type': 'A'}, {'@type': 'B'}]"));
        // The comma goes only if white space containing a line feed separates it from the closing
        // brace, as in ",\n  }". The row further down with just a space in between stays invalid
        // and gives nothing.
        QTest::newRow("a trailing comma before a line feed is dropped")
            << jsonLdBlock("{\"@type\": \"A\", \"name\": \"x\",\n  }") << (q("[{'@type': 'A', 'name': 'x'}]"));
        // Two commas have to go, one after "d" and one after "x". The comma after the inner
        // closing brace is also followed by a line feed, but a key comes next, so it is a real
        // separator and must stay.
        QTest::newRow("trailing commas in nested objects")
            << jsonLdBlock("{\"@type\": \"A\", \"b\": {\"c\": \"d\",\n},\n\"name\": \"x\",\n\t\r\n}")
            << (q("[{'@type': 'A', 'b': {'c': 'd'}, 'name': 'x'}]"));
        QTest::newRow("a trailing comma without a line feed stays broken")
            << jsonLdBlock(q("{'@type': 'A', 'name': 'x', }")) << QByteArray("[]");
        QTest::newRow("escaped quotes are repaired")
            << jsonLdBlock("{&quot;@type&quot;: &quot;A&quot;}") << (q("[{'@type': 'A'}]"));
        // Guards against repairing too eagerly. Replacing &quot; here would turn the name into
        // ""x"", which ends the string early and breaks a block that was valid.
        QTest::newRow("escaped quotes in valid JSON are kept") << jsonLdBlock(
            q("{'@type': 'A', 'name': '&quot;x&quot;'}")) << (q("[{'@type': 'A', 'name': '&quot;x&quot;'}]"));
        // One block needs escaped quotes replaced, a trailing comma dropped and two objects joined
        // into an array; leaving out a single repair would keep it invalid.
        QTest::newRow("all repairs together")
            << jsonLdBlock("{&quot;@type&quot;: &quot;A&quot;, \"name\": \"x\",\n}{\"@type\": \"B\"}")
            << (q("[{'@type': 'A', 'name': 'x'}, {'@type': 'B'}]"));
        QTest::newRow("an unrepairable block is skipped, the next one is read")
            << jsonLdBlock(q("{'@type': 'A', ")) + jsonLdBlock(q("{'@type': 'B'}")) << (q("[{'@type': 'B'}]"));
        QTest::newRow("an empty block") << jsonLdBlock("") << QByteArray("[]");
    }

    void testJsonLdBlocks()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);

        QCOMPARE(extract(page(body)), jsonArray(expected));
    }

    void testPriceFromPageText_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Holds a QJsonValue and not a number, so that a row can expect the key to be absent.
        QTest::addColumn<QJsonValue>("totalPrice");

        const auto booking = jsonLdBlock(q("{'@type': 'TrainReservation', 'reservationNumber': 'T1'}"));
        // The JSON-LD has no price, so the amount is taken from the page text: "EUR 42.50" becomes
        // the number 42.5.
        QTest::newRow("a price on the page") << booking + "<p>Total: EUR 42.50</p>" << QJsonValue(42.5);
        QTest::newRow("a price given in the data wins")
            << jsonLdBlock(q("{'@type': 'TrainReservation', 'totalPrice': 10, 'priceCurrency': 'EUR'}"))
                + "<p>Total: EUR 42.50</p>"
            << QJsonValue(10);
        // A bare number such as a seat must not be taken for a price. QJsonObject::value() gives
        // Undefined for a missing key, which is what this row compares with.
        QTest::newRow("no price on the page") << booking + "<p>Seat 42</p>" << QJsonValue(QJsonValue::Undefined);
    }

    void testPriceFromPageText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, totalPrice);

        const auto result = extract(page(body));
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.at(0).toObject().value(u"totalPrice"_s), totalPrice);
    }

    void testJsonLdBlockInHead()
    {
        // Written out by hand because page() can only place markup in the body.
        const QByteArray html
            = "<html><head>" + jsonLdBlock(q("{'@type': 'A'}")) + "</head><body><p>x</p></body></html>";
        QCOMPARE(extract(html), jsonArray(q("[{'@type': 'A'}]")));
    }

    void testUnrepairableBlockIsLogged()
    {
        // Debug output of this category has to be switched on first, or the messages expected
        // below might never be produced.
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.debug=true"_s);
        // Expectations must be set before the call that logs. Qt Test fails the test if an
        // announced message does not arrive, so these two lines check for the logged block and for
        // the line that ends with the error offset. The leading quote in the pattern is the one
        // QDebug puts around strings.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\"\\{.*@type.*A.*,"_s));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"at offset \\d+$"_s));
        QCOMPARE(extract(page(jsonLdBlock(q("{'@type': 'A', ")))), QJsonArray());
        // Filter rules apply to the whole process, so the rule set above must not stay in force
        // for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
    }

    // Rows compare whole results, including where @context appears: an item that stands at the top
    // gets it, while one stored under a property has only its @type.
    void testMicrodata_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("an item with a text property")
            << (q("<div itemscope itemtype='http://schema.org/FoodEstablishmentReservation'><span "
                  "itemprop='reservationNumber'>R1</span></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'FoodEstablishmentReservation', 'reservationNumber': "
                  "'R1'}]"));
        // Both schemes are accepted, but the resulting @context is written with http in either
        // case.
        QTest::newRow("the https vocabulary")
            << (q("<div itemscope itemtype='https://schema.org/Event'><b itemprop='name'>Gig</b></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'name': 'Gig'}]"));
        QTest::newRow("other vocabularies are ignored")
            << (q("<div itemscope itemtype='http://example.org/Event'><b itemprop='name'>Gig</b></div>"))
            << QByteArray("[]");
        QTest::newRow("an item without properties is dropped")
            << (q("<div itemscope itemtype='http://schema.org/Event'><b>Gig</b></div>")) << QByteArray("[]");
        // From here on the fixtures leave out itemscope: an itemtype in the schema.org vocabulary
        // is enough to start an item.
        QTest::newRow("a percent-encoded type is decoded")
            << (q("<div itemtype='http://schema.org/Some%20Type'><b itemprop='name'>x</b></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Some Type', 'name': 'x'}]"));
        // Attributes supply the value for meta, time, a, img and link. An a element without href
        // falls back to its text, "no link", and a span uses its text even if it has a content
        // attribute.
        QTest::newRow("values by element")
            << (q("<div itemtype='http://schema.org/Event'><meta itemprop='startDate' content='2027-01-02T20:00'><time "
                  "itemprop='endDate' datetime='2027-01-02T23:00'>late</time><a itemprop='url' "
                  "href='https://example.org/e'>link</a><img itemprop='image' src='https://example.org/i.png'><link "
                  "itemprop='sameAs' href='https://example.org/s'><a itemprop='description'><i>no</i> link</a><span "
                  "itemprop='name' content='ignored'>The <b>Gig</b></span></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'startDate': '2027-01-02T20:00', 'endDate': "
                  "'2027-01-02T23:00', 'url': 'https://example.org/e', 'image': 'https://example.org/i.png', 'sameAs': "
                  "'https://example.org/s', 'description': 'no link', 'name': 'The Gig'}]"));
        // Each element has one candidate fewer than the one before: with all three, href gives
        // "h"; without href, content gives "c"; with src alone, the value is "s".
        QTest::newRow("href before content before src")
            << (q("<div itemtype='http://schema.org/Event'><a itemprop='a' src='s' content='c' href='h'></a><img "
                  "itemprop='b' src='s' content='c'><img itemprop='c' src='s'></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'a': 'h', 'b': 'c', 'c': 's'}]"));
        // The names are split at white space, and the leading, doubled and trailing spaces must
        // not create empty property names.
        QTest::newRow("two names share a value") << (q(
            "<div itemtype='http://schema.org/Person'><span itemprop=' givenName  alternateName '>Ann</span></div>"))
                                                 << (q("[{'@context': 'http://schema.org', '@type': 'Person', "
                                                       "'givenName': 'Ann', 'alternateName': 'Ann'}]"));
        // The second value turns the property into an array and the third is appended to it.
        // Wrapping again at each step would give [['1', '2'], '3'] instead.
        QTest::newRow("repeated names make an array")
            << (q("<div itemtype='http://schema.org/Event'><b itemprop='n'>1</b><b itemprop='n'>2</b><b "
                  "itemprop='n'>3</b></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'n': ['1', '2', '3']}]"));
        QTest::newRow("properties of deeper descendants")
            << (q("<div itemtype='http://schema.org/Event'><table><tr><td><b "
                  "itemprop='name'>Gig</b></td></tr></table></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'name': 'Gig'}]"));
        // A property belongs to the nearest enclosing item: flightNumber stays in the Flight and
        // iataCode in the Airline, and neither shows up in the reservation.
        QTest::newRow("a nested item under its property")
            << (q("<div itemtype='http://schema.org/FlightReservation'><span "
                  "itemprop='reservationNumber'>X1</span><div itemprop='reservationFor' "
                  "itemtype='http://schema.org/Flight'><span itemprop='flightNumber'>123</span><div itemprop='airline' "
                  "itemtype='http://schema.org/Airline'><span itemprop='iataCode'>LH</span></div></div></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'FlightReservation', 'reservationNumber': 'X1', "
                  "'reservationFor': {'@type': 'Flight', 'flightNumber': '123', 'airline': {'@type': 'Airline', "
                  "'iataCode': 'LH'}}}]"));
        // Contrast with the item without properties that is dropped above: here the itemprop ties
        // the Place to the Event, so it remains with only its type.
        QTest::newRow("an empty nested item is kept")
            << (q("<div itemtype='http://schema.org/Event'><b itemprop='name'>x</b><div itemprop='location' "
                  "itemtype='http://schema.org/Place'></div></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'Event', 'name': 'x', 'location': {'@type': "
                  "'Place'}}]"));
        // The Place is finished while the Event is still being read, hence its earlier position in
        // the result. Its name "y" must not mix with the Event's own "x".
        QTest::newRow("a nested item without a property stands alone, before its container")
            << (q("<div itemtype='http://schema.org/Event'><b itemprop='name'>x</b><div "
                  "itemtype='http://schema.org/Place'><b itemprop='name'>y</b></div></div>"))
            << (q("[{'@type': 'Place', 'name': 'y'}, {'@context': 'http://schema.org', '@type': 'Event', 'name': "
                  "'x'}]"));
        // The two elements are siblings, so nothing in the markup nests them. The itemprop on the
        // second makes it a property of the item extracted just before it.
        QTest::newRow("an item with a property joins the item before it")
            << (q("<div itemtype='http://schema.org/LodgingReservation'><b "
                  "itemprop='reservationNumber'>L1</b></div><div itemprop='reservationFor' "
                  "itemtype='http://schema.org/LodgingBusiness'><b itemprop='name'>Hotel</b></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'LodgingReservation', 'reservationNumber': 'L1', "
                  "'reservationFor': {'@type': 'LodgingBusiness', 'name': 'Hotel'}}]"));
        QTest::newRow("an item with a property and none before it stands alone")
            << (q("<div itemprop='reservationFor' itemtype='http://schema.org/LodgingBusiness'><b "
                  "itemprop='name'>Hotel</b></div>"))
            << (q("[{'@context': 'http://schema.org', '@type': 'LodgingBusiness', 'name': 'Hotel'}]"));
        QTest::newRow("a JSON-LD block inside an item")
            << (q("<div itemtype='http://schema.org/Event'><b itemprop='name'>x</b><div><script "
                  "type='application/ld+json'>{'@type': 'A'}</script></div></div>"))
            << (q("[{'@type': 'A'}, {'@context': 'http://schema.org', '@type': 'Event', 'name': 'x'}]"));
        QTest::newRow("JSON-LD and microdata in document order")
            << jsonLdBlock(q("{'@type': 'A'}"))
                + q("<div itemtype='http://schema.org/Event'><b itemprop='name'>x</b></div>")
                + jsonLdBlock(q("{'@type': 'B'}"))
            << (q("[{'@type': 'A'}, {'@context': 'http://schema.org', '@type': 'Event', 'name': 'x'}, {'@type': "
                  "'B'}]"));
    }

    void testMicrodata()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);

        QCOMPARE(extract(page(body)), jsonArray(expected));
    }

    // Nesting of items is limited. Out of 100 items nested below the top one, the outer 64 are
    // kept, and the remaining 36 must not appear as results of their own.
    void testDeepMicrodataIsCut()
    {
        // The div elements are never closed, so each repetition lies inside the one before it and
        // the parser has to close them at the end.
        const auto html
            = page(QByteArray("<div itemprop='sub' itemtype='http://schema.org/Thing'><b itemprop='name'>x</b>")
                       .repeated(100));
        const auto result
            = extract("<div itemtype='http://schema.org/Thing'><b itemprop='name'>top</b>" + html + "</div>");
        QCOMPARE(result.size(), 1);
        auto item = result.at(0).toObject();
        QCOMPARE(item.value(u"name"_s).toString(), u"top"_s);
        // Follows the chain down from the top item and counts the steps, so the top item itself is
        // not included in the depth.
        int depth = 0;
        for (; item.contains(u"sub"_s); ++depth) {
            item = item.value(u"sub"_s).toObject();
            QCOMPARE(item.value(u"name"_s).toString(), u"x"_s);
        }
        QCOMPARE(depth, 64);
    }

    // Sizes are chosen so that recursion per level would risk exhausting the stack, and work that
    // grows with the square of the count would become very slow.
    void testHostileInput_data()
    {
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("deeply nested elements") << QByteArray("<div>").repeated(100000) + "x";
        QTest::newRow("deeply nested items")
            << q("<div itemprop='p' itemtype='http://schema.org/Thing'><b itemprop='name'>x</b>").repeated(50000);
        QTest::newRow("deeply nested items without properties")
            << q("<div itemtype='http://schema.org/Thing'>").repeated(50000) + "<b itemprop=\"n\">x</b>";
        QByteArray distinctNames;
        QByteArray joins;
        for (int i = 0; i < 20000; ++i) {
            distinctNames += "<b itemprop='n" + QByteArray::number(i) + "'>x</b>";
            // Each paragraph is an item with its own property name, so every one of the 20000 has
            // to be joined to the single item placed before them.
            joins += "<p itemprop='n" + QByteArray::number(i)
                + "' itemtype='http://schema.org/Thing'><b itemprop='n'>x</b></p>";
        }
        QTest::newRow("many values under one name")
            << q("<div itemtype='http://schema.org/Thing'>") + q("<b itemprop='n'>x</b>").repeated(20000);
        QTest::newRow("many property names")
            << q("<div itemtype='http://schema.org/Thing'>") + q(distinctNames.constData());
        QTest::newRow("many items joining the one before")
            << q("<div itemtype='http://schema.org/Thing'><b itemprop='n'>x</b></div>") + q(joins.constData());
        QTest::newRow("deeply nested JSON-LD") << jsonLdBlock(QByteArray("[").repeated(100000));
        // The {}{} at the end has the back-to-back form that the repair looks for, and the 5000
        // objects around it are never closed.
        QTest::newRow("deeply nested JSON-LD objects after repair")
            << jsonLdBlock(QByteArray("{\"a\":").repeated(5000) + "{}{}");
        QTest::newRow("many inline images")
            << QByteArray("<img src=\"data:image/png;base64,QUJDREVGRw==\">").repeated(20000);
        QTest::newRow("broken markup") << QByteArray("<<<>>><script type=\"application/ld+json\">{\"@type\": "
                                                     "</div></html><p itemprop=\"x\" itemtype=\"http://schema.org/\"");
        QTest::newRow("item type is only the vocabulary")
            << (q("<div itemtype='http://schema.org'><b itemprop='n'>x</b></div>"));
        QTest::newRow("unterminated data URL") << QByteArray("<img src=\"data:");
        QByteArray garbage(8192, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so a failure can be reproduced. The
        // buffer starts uninitialized, but 8192 / 4 = 2048 whole words fill it completely.
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
        QTest::newRow("binary garbage after a tag") << "<p>" + garbage;
        QTest::newRow("binary garbage in a JSON-LD block") << jsonLdBlock(garbage);
    }

    // Has no expected result: a row passes if extraction returns, and fails through a crash or by
    // exceeding Qt Test's time limit.
    void testHostileInput()
    {
        QFETCH(QByteArray, data);

        ExtractorEngine engine;
        // The type is given explicitly, unlike in extract(), so that even binary garbage is handed
        // over as HTML and not left to detection.
        engine.setData(data, {}, u"text/html");
        engine.extract();
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(HtmlDocumentProcessorTest)

#include "tst_htmldocumentprocessor.moc"
