/*
 * Tests the processors for JSON-LD, HTML, plain text and binary data on three levels. First each
 * processor is asked directly whether it accepts some bytes and a file name, then the node factory
 * has to choose among them, and finally a whole ExtractorEngine run turns data into results.
 * Accepting data is just a first look: the factory may still move on to another type when parsing
 * fails. The last test feeds broken and extreme input through the engine and checks nothing but
 * that it returns.
 */
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "shared/json.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {
/** Finds a train booking in every text node, as a script would. */
class TrainExtractor : public AbstractExtractor
{
public:
    QString name() const override { return QStringLiteral("train"); }
    // Claims no node by itself; testTextPrice() hands the extractor to the engine explicitly
    // through setAdditionalExtractors().
    bool canHandle(const ExtractorDocumentNode &) const override { return false; }
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *) const override
    {
        if (node.mimeType() != QLatin1String("text/plain")) {
            return {};
        }
        // The booking carries no price, so a totalPrice in the final result must have been added
        // after this extractor ran.
        return ExtractorResult(
            QJsonArray({ QJsonObject { { u"@type"_s, u"TrainReservation"_s }, { u"reservationNumber"_s, u"T1"_s } } }));
    }
};

} // namespace

class GenericProcessorsTest : public QObject
{
    Q_OBJECT
private:
    // Qt Test runs all test functions on one object, so they share this factory; none of them
    // changes its setup.
    ExtractorDocumentNodeFactory m_factory;

    // Gets the processor for a MIME type by way of a throwaway node. That node is gone when the
    // function returns, so callers depend on the processor not being owned by it.
    const ExtractorDocumentProcessor *processor(const QString &mimeType) const
    {
        // The value 42 is arbitrary. This overload is given the type along with ready content, so
        // no data is probed.
        return m_factory.createNode(QVariant(42), mimeType).processor();
    }

private Q_SLOTS:
    // Each row asks one processor about raw bytes and a file name. A matching file name ending is
    // enough even when the content does not fit.
    void testAcceptsData_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");

        const auto json = u"application/ld+json"_s;
        // Vertical tab and form feed are skipped as well, although JSON itself does not count them
        // as white space.
        QTest::newRow("json: object after leading white space")
            << json << QByteArray(" \t\r\n\v\f{}") << QString() << true;
        QTest::newRow("json: array") << json << QByteArray("[1]") << QString() << true;
        QTest::newRow("json: a lone bracket is not longer than the prefix")
            << json << QByteArray("[") << QString() << false;
        QTest::newRow("json: a lone brace after white space") << json << QByteArray("  \n{") << QString() << false;
        QTest::newRow("json: text") << json << QByteArray("hello") << QString() << false;
        // The content is not JSON, but the ending is accepted regardless of case. Whether it
        // parses is settled later, when the node is built.
        QTest::newRow("json: file name ending in any case") << json << QByteArray("hello") << u"DATA.Json"_s << true;
        QTest::newRow("json: jsonld file name") << json << QByteArray("hello") << u"booking.JSONLD"_s << true;
        // The name has to end in the extension; "json" elsewhere in it does not count.
        QTest::newRow("json: other file name") << json << QByteArray("hello") << u"json.txt"_s << false;

        const auto html = u"text/html"_s;
        QTest::newRow("html: start tag after a line feed") << html << QByteArray("\n<html>") << QString() << true;
        QTest::newRow("html: start tag after a vertical tab") << html << QByteArray("\v<p>") << QString() << true;
        QTest::newRow("html: a lone angle bracket") << html << QByteArray("<") << QString() << false;
        QTest::newRow("html: white space before a lone angle bracket")
            << html << QByteArray("\t <") << QString() << false;
        // The tag must be the first thing after white space, so markup further inside the text is
        // not enough.
        QTest::newRow("html: text") << html << QByteArray("text <p>") << QString() << false;
        QTest::newRow("html: htm file name in upper case") << html << QByteArray("text") << u"PAGE.HTM"_s << true;
        QTest::newRow("html: html file name in mixed case") << html << QByteArray("text") << u"page.HtMl"_s << true;

        const auto text = u"text/plain"_s;
        QTest::newRow("text: plain text") << text << QByteArray("Hello, world") << QString() << true;
        QTest::newRow("text: empty data") << text << QByteArray() << QString() << true;
        // The control characters from 0x09 to 0x0D are the ones allowed; 0x08 and 0x1f, tested
        // below, are refused.
        QTest::newRow("text: tab to carriage return are text")
            << text << QByteArray("a\tb\nc\vd\fe\rf") << QString() << true;
        // Bytes from 0x80 up are not checked for valid UTF-8: \xff\x80 at the end is not valid and
        // is still accepted, which leaves room for other encodings.
        QTest::newRow("text: bytes from 0x80 up are text")
            << text << QByteArray("gr\xc3\xbc\xc3\x9f \xff\x80") << QString() << true;
        QTest::newRow("text: NUL is refused") << text << QByteArray("ab\0cd", 5) << QString() << false;
        QTest::newRow("text: 0x08 is refused") << text << QByteArray("ab\bcd") << QString() << false;
        // The literal is split because a hex escape takes in all hex digits that follow, so
        // "\x1fcd" would be read as one oversized character.
        QTest::newRow("text: 0x1f is refused") << text
                                               << QByteArray("ab\x1f"
                                                             "cd")
                                               << QString() << false;
        QTest::newRow("text: DEL is refused") << text
                                              << QByteArray("ab\x7f"
                                                            "cd")
                                              << QString() << false;
        // A .txt ending overrides the refusal of control characters.
        QTest::newRow("text: NUL with a txt file name in upper case")
            << text << QByteArray("ab\0cd", 5) << u"NOTES.TXT"_s << true;
        QTest::newRow("text: NUL with a txt file name in mixed case")
            << text << QByteArray("ab\0cd", 5) << u"notes.tXt"_s << true;
        QTest::newRow("text: NUL with another file name")
            << text << QByteArray("ab\0cd", 5) << u"notes.txt.gz"_s << false;

        const auto binary = u"application/octet-stream"_s;
        // The binary processor takes everything, empty data included, which makes it the last
        // resort when probing.
        QTest::newRow("binary: garbage") << binary << QByteArray("\x00\x01\xfe\xff\x7f", 5) << QString() << true;
        QTest::newRow("binary: empty") << binary << QByteArray() << QString() << true;
    }

    void testAcceptsData()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);

        const auto p = processor(mimeType);
        // A type without a processor would give null here, and the next line would dereference it.
        QVERIFY(p);
        QCOMPARE(p->acceptsData(data, fileName), accepted);
    }

    // The fall-back kinds as the factory probes them, when nothing more specific takes the data.
    void testProbing_data()
    {
        // An empty mimeType lets the factory probe the data and file name. A given one fixes the
        // processor, so data that does not fit leaves a null node instead of falling back to
        // another type.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("expectedMimeType");
        QTest::addColumn<bool>("expectedNull");

        QTest::newRow("JSON object") << QByteArray(R"({"@type": "Event"})") << QString() << QString()
                                     << u"application/ld+json"_s << false;
        // The leading brace passes the first look, but the object is never closed. Parsing fails
        // and the data moves on to plain text.
        QTest::newRow("broken JSON is text")
            << QByteArray(R"({"@type": "Event")") << QString() << QString() << u"text/plain"_s << false;
        // The file name gets this past the first look and 42 parses as JSON, but the top level is
        // neither an object nor an array, so it ends up as text.
        QTest::newRow("a JSON number is no JSON-LD document")
            << QByteArray("42   ") << u"number.json"_s << QString() << u"text/plain"_s << false;
        // The same kind of content with a given type: there is no way on to text, so the node is
        // null but keeps the type. It also shows application/json being reported as
        // application/ld+json.
        QTest::newRow("a JSON number with the JSON type is null")
            << QByteArray("  42  ") << QString() << u"application/json"_s << u"application/ld+json"_s << true;
        QTest::newRow("JSON text is no JSON-LD document")
            << QByteArray(R"("some text")") << QString() << u"application/ld+json"_s << u"application/ld+json"_s
            << true;
        QTest::newRow("HTML page") << QByteArray("\n<html><body><p>Hello</p></body></html>") << QString() << QString()
                                   << u"text/html"_s << false;
        QTest::newRow("XHTML type selects HTML")
            << QByteArray("<p>Hello</p>") << QString() << u"application/xhtml+xml"_s << u"text/html"_s << false;
        // The comment starts with an angle bracket and so passes the first look as HTML. With no
        // element in it, the data is treated as text.
        QTest::newRow("a page without elements is text")
            << QByteArray("<!-- only a comment -->") << QString() << QString() << u"text/plain"_s << false;
        QTest::newRow("plain text") << QByteArray("Booking reference ABC123") << QString() << QString()
                                    << u"text/plain"_s << false;
        QTest::newRow("bytes with NUL are binary")
            << QByteArray("ABC\0DEF\0", 8) << QString() << QString() << u"application/octet-stream"_s << false;
        // The same bytes as in the previous row; the .TXT ending alone moves them from binary to
        // text.
        QTest::newRow("bytes with NUL in a txt file are text")
            << QByteArray("ABC\0DEF\0", 8) << u"ticket.TXT"_s << QString() << u"text/plain"_s << false;
    }

    void testProbing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, expectedMimeType);
        QFETCH(bool, expectedNull);

        const auto node = m_factory.createNode(data, fileName, mimeType);
        // The type is checked for null nodes too, as they still report which processor was
        // selected.
        QCOMPARE(node.mimeType(), expectedMimeType);
        QCOMPARE(node.isNull(), expectedNull);
    }

    void testTextNode()
    {
        // The literal is split after \x9f because the e that follows is a hex digit and would
        // become part of the escape. The bytes are UTF-8, with \xc3\xbc for ü and \xc3\x9f for ß.
        const auto node = m_factory.createNode(QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                          "e aus K\xc3\xb6ln"));
        QCOMPARE(node.mimeType(), u"text/plain"_s);
        QCOMPARE(node.content().toString(), u"Grüße aus Köln"_s);
    }

    void testBinaryNode()
    {
        // The size of 9 counts the NUL at index 2, where a C string would end.
        const QByteArray data("\x01\x02\x00\xff#UT01", 9);
        const auto node = m_factory.createNode(data);
        QCOMPARE(node.mimeType(), u"application/octet-stream"_s);
        QCOMPARE(node.content().toByteArray(), data);

        QJSEngine jsEngine;
        // Scripts see binary content as an ArrayBuffer. Reading index 3 as 255 and a length of 9
        // shows that bytes stay unsigned and that the NUL does not cut the data short.
        jsEngine.globalObject().setProperty(u"content"_s, node.processor()->contentAsScriptValue(node, &jsEngine));
        QCOMPARE(jsEngine.evaluate(u"content instanceof ArrayBuffer"_s).toBool(), true);
        QCOMPARE(jsEngine.evaluate(u"new Uint8Array(content)[3]"_s).toInt(), 0xff);
        QCOMPARE(jsEngine.evaluate(u"content.byteLength"_s).toInt(), 9);
    }

    void testMatchesFilter_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");

        QTest::newRow("text matches its content")
            << QByteArray("Your flight LH 123") << QString() << u"LH \\d+"_s << true;
        QTest::newRow("text ignores the field path")
            << QByteArray("Your flight LH 123") << u"no.such.field"_s << u"flight"_s << true;
        QTest::newRow("text without a match") << QByteArray("Your train") << QString() << u"flight"_s << false;
        // Each byte has to appear to the pattern as one character with the same value, so \x{ff}
        // finds the byte 0xff. Decoding as UTF-8 would not keep that byte, as it is invalid there.
        QTest::newRow("binary matched byte by byte")
            << QByteArray("\x00\xff#UT01", 7) << QString() << u"^\\x{00}\\x{ff}#UT"_s << true;
        QTest::newRow("binary ignores the field path")
            << QByteArray("\x00\x01OTI", 5) << u"content"_s << u"OTI$"_s << true;
        // The anchor refers to the start of the whole data, and two other bytes come before OTI.
        QTest::newRow("binary without a match") << QByteArray("\x00\x01OTI", 5) << QString() << u"^OTI"_s << false;
    }

    void testMatchesFilter()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);

        const auto node = m_factory.createNode(data);
        QVERIFY(!node.isNull());
        ExtractorFilter filter;
        // Taking the type from the node itself means the type always fits, so the pattern alone
        // decides the outcome.
        filter.setMimeType(node.mimeType());
        filter.setFieldName(field);
        filter.setPattern(pattern);
        // Asked directly and through the filter, the processor has to give the same answer.
        QCOMPARE(node.processor()->matchesFilter(filter, node), matches);
        QCOMPARE(filter.matches(node), matches);
    }

    void testTextPrice_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QJsonValue>("totalPrice");
        QTest::addColumn<QJsonValue>("priceCurrency");

        QTest::newRow("the price in the text")
            << QByteArray("Your train T1, total EUR 42.50") << QJsonValue(42.5) << QJsonValue(u"EUR"_s);
        // QJsonObject::value() returns Undefined for a missing key, so this expects the price keys
        // to be absent and not null or 0. The bare 42 has no currency and must not be taken for a
        // price.
        QTest::newRow("no price in the text") << QByteArray("Your train T1, seat 42")
                                              << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined);
    }

    void testTextPrice()
    {
        QFETCH(QByteArray, data);
        QFETCH(QJsonValue, totalPrice);
        QFETCH(QJsonValue, priceCurrency);

        // Declared before the engine so that it is destroyed after it; the engine is given a plain
        // pointer to it.
        TrainExtractor extractor;
        ExtractorEngine engine;
        engine.setAdditionalExtractors({ &extractor });
        engine.setData(data);
        const auto result = engine.extract();
        // There must be one booking, with the price merged into it and not added as a second
        // result.
        QCOMPARE(result.size(), 1);
        const auto res = result.at(0).toObject();
        QCOMPARE(res.value(u"reservationNumber"_s).toString(), u"T1"_s);
        QCOMPARE(res.value(u"totalPrice"_s), totalPrice);
        QCOMPARE(res.value(u"priceCurrency"_s), priceCurrency);
    }

    void testJsonLdThroughEngine_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QJsonArray>("expected");

        const char *flight
            = R"({"@context": "http://schema.org", "@type": "FlightReservation", "reservationNumber": "XYZ123", "reservationFor": {"@type": "Flight", "flightNumber": "123"}})";
        // The expected object is parsed from the same text, so the engine has to return it
        // unaltered, @context included, wrapped in an array.
        QTest::newRow("an object is its own result")
            << QByteArray(flight) << QString() << QJsonArray { QJsonDocument::fromJson(flight).object() };
        const char *two
            = R"([{"@type": "EventReservation", "reservationNumber": "A"}, {"@type": "LodgingReservation", "reservationNumber": "B"}])";
        QTest::newRow("an array gives all its objects in order") << QByteArray(two) << QString() << jsonArray(two);
        QTest::newRow("the JSON type selects JSON-LD") << QByteArray(two) << u"application/json"_s << jsonArray(two);
        QTest::newRow("an empty array gives nothing") << QByteArray(" [ ] ") << QString() << QJsonArray();
        // With the type given there is no fall-back to text, and the unparsable document gives an
        // empty array.
        QTest::newRow("broken JSON gives nothing")
            << QByteArray(R"([{"@type": "Event",]])") << u"application/ld+json"_s << QJsonArray();
    }

    void testJsonLdThroughEngine()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, mimeType);
        QFETCH(QJsonArray, expected);

        ExtractorEngine engine;
        // The empty braces leave the file name unset, so only the data and the type can influence
        // the choice.
        engine.setData(data, {}, mimeType);
        QCOMPARE(engine.extract(), expected);
    }

    void testHostileInput_data()
    {
        QTest::addColumn<QByteArray>("data");

        // 100,000 brackets that are never closed: code that recursed once per level without a
        // limit could run out of stack.
        QTest::newRow("deeply nested arrays") << QByteArray("[").repeated(100000);
        QTest::newRow("deeply nested objects") << QByteArray("{\"a\":").repeated(100000);
        // Unlike the rows above, this is valid JSON, 1,001 levels deep with the inner object. It
        // gets past the parser, so the code that walks the parsed document meets the depth too.
        QTest::newRow("nested just below the parser's limit")
            << QByteArray("[").repeated(1000) + "{}" + QByteArray("]").repeated(1000);
        // Each repeated object ends in a comma, so the closing {} is needed to keep the array
        // valid.
        QTest::newRow("huge flat array") << "[" + QByteArray("{\"@type\":\"Event\",\"name\":\"x\"},").repeated(200000)
                + "{}]";
        QTest::newRow("truncated string") << QByteArray("{\"@type\": \"Event\", \"name\": \"unterminated");
        QTest::newRow("invalid UTF-8 in a string") << QByteArray("{\"name\": \"\xff\xfe\xc3\"}");
        QTest::newRow("NUL bytes") << QByteArray("{\"a\0\": 1}", 9);
        QByteArray garbage(4096, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so a failure can be reproduced.
        QRandomGenerator generator(42);
        // fillRange() counts 32-bit words, so 4096 / 4 = 1024 words fill the whole buffer. A size
        // that is not a multiple of 4 would leave uninitialized bytes at the end.
        generator.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
        QTest::newRow("binary garbage") << garbage;
        // The brace lets the garbage pass the first look for JSON, so it reaches the parser.
        QTest::newRow("binary garbage after a brace") << "{" + garbage;
    }

    void testHostileInput()
    {
        QFETCH(QByteArray, data);

        // The empty type sends the data through probing, and the second pass forces it into the
        // JSON-LD processor even where probing would choose another. Each pass uses a new engine,
        // so nothing carries over.
        for (const auto &mimeType : { QString(), u"application/ld+json"_s }) {
            ExtractorEngine engine;
            engine.setData(data, {}, mimeType);
            // Only surviving matters here; what a valid document holds is taken as it stands.
            engine.extract();
        }
    }
};

// The engine and its processors run here with just a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(GenericProcessorsTest)

#include "tst_genericprocessors.moc"
