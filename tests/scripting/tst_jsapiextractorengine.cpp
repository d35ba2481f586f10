/*
 * Tests what scripts can do with the engine while it runs them: start a nested extraction and fill
 * a price into result objects. The extraction tests write a script to a temporary directory, wrap
 * it in a ScriptExtractor and feed the engine "outer text"; when the script calls extract() with
 * content of its own, the engine runs the same script again on that inner node. The scripts
 * therefore compare their text with "outer text" to tell the outer run from a nested one. The
 * other tests evaluate JavaScript directly in a fresh engine.
 */
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorengine.h"
#include "engine/extractorresult.h"
#include "scripting/extractorscriptengine.h"
#include "scripting/scriptextractor.h"
#include "shared/messagecollector.h"
#include "shared/testfiles.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavimo;
using TestSupport::MessageCollector;

namespace {
// Scripts have no text encoder; this turns a string into the bytes extract() takes.
const QByteArray bytesHelper = "function bytes(s) { var a = new Uint8Array(s.length);"
                               " for (var i = 0; i < s.length; ++i) a[i] = s.charCodeAt(i); return a.buffer; }\n";

/** Remembers the engine's hints for each text node it sees. */
class HintRecorder : public AbstractExtractor
{
public:
    mutable QHash<QString, int> hints;
    QString name() const override { return QStringLiteral("hint recorder"); }
    bool canHandle(const ExtractorDocumentNode &) const override { return true; }
    // Reads the hints while the node is being processed, since a nested run changes them only for
    // its duration. The empty result adds nothing to the engine's output, and a text seen twice
    // keeps the last value.
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const override
    {
        hints.insert(node.content().toString(), int(engine->hints()));
        return {};
    }
};
} // namespace

class JsApiExtractorEngineTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString writeScript(const QByteArray &source)
    {
        const auto path = m_dir.filePath(QStringLiteral("script.js"));
        TestSupport::writeFile(path, bytesHelper + source);
        return path;
    }

    static QStringList names(const QJsonArray &result)
    {
        QStringList out;
        for (const auto &v : result) {
            out.push_back(v.toObject().value(QLatin1String("name")).toString());
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { MessageCollector::install({ QtWarningMsg }); }

    void extract_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("expected");
        // In the first row the outer run is level 0 and creates "level 1", whose number
        // substring(6) picks out. Level 11 makes the twelfth call, gets the null node and returns
        // "refused at 11", which each caller hands up as child.result. One warning is expected,
        // because only that deepest call is refused.
        QTest::addColumn<int>("recursionWarnings");

        // Every nested node runs the script again; the twelfth call is refused.
        QTest::newRow("twelve levels: the last call gets a null node") << QByteArray(
            "var calls = 0;\n"
            "function main(text, node) {\n"
            "  var level = text === 'outer text' ? 0 : parseInt(text.substring(6));\n"
            "  var child = ExtractorEngine.extract(bytes('level ' + (level + 1)));\n"
            "  if (child.isNull) return { '@type': 'Event', name: 'refused at ' + level };\n"
            "  return child.result;\n"
            "}\n") << QStringList { QStringLiteral("refused at 11") } << 1;
        // Each extract() call in the outer run attaches a child to node, hence the count of two. A
        // nested result is an array even though main() returned a single object, so the script
        // takes element 0.
        QTest::newRow("nested results are the child node's, children added to the script's node")
            << QByteArray("function main(text, node) {\n"
                          "  if (text !== 'outer text') return { '@type': 'Event', name: 'inner ' + text };\n"
                          "  var a = ExtractorEngine.extract(bytes('first inner'));\n"
                          "  var b = ExtractorEngine.extract(bytes('second inner'));\n"
                          "  return [ a.result[0], b.result[0],\n"
                          "    { '@type': 'Event', name: 'children ' + node.childNodes.length } ];\n"
                          "}\n")
            << QStringList { QStringLiteral("inner first inner"), QStringLiteral("inner second inner"),
                   QStringLiteral("children 2") }
            << 0;
        QTest::newRow("decoded content with a MIME type")
            << QByteArray("function main(text, node) {\n"
                          "  if (text !== 'outer text') return { '@type': 'Event', name: 'inner ' + text };\n"
                          "  return ExtractorEngine.extract('decoded inner', 'text/plain').result;\n"
                          "}\n")
            << QStringList { QStringLiteral("inner decoded inner") } << 0;
        // Three bytes are refused without a recursion warning, so a script has to check isNull and
        // cannot tell the two causes apart from it.
        QTest::newRow("data too short for a node gives a null node") << QByteArray(
            "function main(text, node) {\n"
            "  if (text !== 'outer text') return [];\n"
            "  return { '@type': 'Event', name: 'null ' + ExtractorEngine.extract(bytes('abc')).isNull };\n"
            "}\n") << QStringList { QStringLiteral("null true") } << 0;
    }
    void extract()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, expected);
        QFETCH(int, recursionWarnings);

        // The extractor is on the stack and declared before the engine, so it is destroyed after
        // the engine that was given a pointer to it.
        ScriptExtractor extractor;
        extractor.setMimeType(QStringLiteral("text/plain"));
        extractor.setScriptFileName(writeScript(script));
        extractor.setScriptFunction(QStringLiteral("main"));
        ExtractorEngine engine;
        engine.setAdditionalExtractors({ &extractor });
        engine.setData("outer text", {}, u"text/plain");

        // The collector is shared by all rows; clearing it makes the count below cover this run
        // alone.
        MessageCollector::messages.clear();
        const auto result = engine.extract();
        QCOMPARE(names(result), expected);
        QCOMPARE(MessageCollector::messages.count(QStringLiteral("Recursion depth limit reached, aborting")),
            recursionWarnings);
    }

    // A nested extraction runs with ScanFullPageImages added to the caller's hints, and the
    // addition must not last: the recorder captures the value during each run, and engine.hints()
    // is compared after the run has ended.
    void hintsDuringNestedExtraction()
    {
        ScriptExtractor extractor;
        extractor.setMimeType(QStringLiteral("text/plain"));
        extractor.setScriptFileName(
            writeScript("function main(text) {\n"
                        "  if (text === 'outer text') ExtractorEngine.extract(bytes('inner text'));\n"
                        "  return [];\n"
                        "}\n"));
        extractor.setScriptFunction(QStringLiteral("main"));
        HintRecorder recorder;
        ExtractorEngine engine;
        engine.setHints(ExtractorEngine::KeepGenericCalendarEvents);
        engine.setAdditionalExtractors({ &recorder, &extractor });
        engine.setData("outer text", {}, u"text/plain");
        engine.extract();

        QCOMPARE(recorder.hints.value(QStringLiteral("inner text")),
            int(ExtractorEngine::KeepGenericCalendarEvents | ExtractorEngine::ScanFullPageImages));
        QCOMPARE(recorder.hints.value(QStringLiteral("outer text")), int(ExtractorEngine::KeepGenericCalendarEvents));
        QCOMPARE(engine.hints(), ExtractorEngine::Hints(ExtractorEngine::KeepGenericCalendarEvents));
    }

    void extractOutsideARun()
    {
        // Top-level code of a script file runs before its node is known.
        ExtractorEngine engine;
        // The engine is fresh and has been given no data, so no current node exists to attach a
        // child to; extract() must still return a node with its type detected.
        const auto result = engine.scriptEngine()->jsEngine()->evaluate(QString::fromLatin1(bytesHelper)
            + QStringLiteral("ExtractorEngine.extract(bytes('outside any run')).mimeType"));
        QCOMPARE(result.toString(), QStringLiteral("text/plain"));
    }

    void extractPrice_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        QTest::newRow("object receives the total")
            << "var r = { name: 'x' }; ExtractorEngine.extractPrice('Total: EUR 123.45', r);"
            << R"({"name":"x","totalPrice":123.45,"priceCurrency":"EUR"})";
        QTest::newRow("each object of an array, other elements untouched")
            << "var r = [ {}, 5, {} ]; ExtractorEngine.extractPrice('Total: EUR 10.00', r);"
            << R"([{"totalPrice":10,"priceCurrency":"EUR"},5,{"totalPrice":10,"priceCurrency":"EUR"}])";
        QTest::newRow("text without a price leaves the object unchanged")
            << "var r = { name: 'x' }; ExtractorEngine.extractPrice('no amount here', r);"
            << R"({"name":"x"})";
        // JSON.stringify puts a string in quotes, so they belong to the expected text.
        QTest::newRow("a result that is not an object is ignored")
            << "var r = 'text'; ExtractorEngine.extractPrice('Total: EUR 10.00', r);"
            << R"("text")";
    }
    void extractPrice()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        ExtractorEngine engine;
        auto js = engine.scriptEngine()->jsEngine();
        // extractPrice() changes r in place, so the appended expression, being the last one,
        // supplies the value to compare. Stringify keeps insertion order: an existing name stays
        // first and the price properties follow it.
        const auto result = js->evaluate(script + QStringLiteral(" JSON.stringify(r)"));
        QCOMPARE(result.toString(), expected);
    }
};

QTEST_GUILESS_MAIN(JsApiExtractorEngineTest)
#include "tst_jsapiextractorengine.moc"
