/*
 * Checks how the script engine runs an extractor's JavaScript: which return values become results,
 * what is logged on failure, and how endless loops and nested runs are handled. The tests write
 * small scripts to a temporary folder, execute them on a hand-made node and compare the results as
 * compact JSON text. One script comes from the test's resources instead. Log output goes to a
 * shared collector that is installed once for the whole run and emptied before each test, so a
 * test can count the messages it caused.
 */
#include "shared/messagecollector.h"
#include "shared/testfiles.h"
#include "shared/testprocessors.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "scripting/extractorscriptengine.h"
#include "scripting/scriptextractor.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Tavimo;
using TestSupport::MessageCollector;

namespace {
// This text also appears literally in the expected result of a testRun row, so the two have to
// change together.
const QString testMimeType = QStringLiteral("application/x-tavimo-script-test");
} // namespace

/** Lets a test script start a nested run, as nested extraction from a script does. */
class NestedRunner : public QObject
{
    Q_OBJECT
public:
    // Not owned. It has to be the engine that is executing the outer script, since the tests are
    // about one engine being entered again. All three members must be set before a script calls
    // run().
    ExtractorScriptEngine *runtime = nullptr;
    ExtractorDocumentNode node;
    QString folder;

    // Called from JavaScript while the outer execute() is still on the stack. It runs a script
    // from the folder on a new child of the outer node and hands back only the number of results,
    // which is 0 when the nested run fails.
    Q_INVOKABLE int run(const QString &scriptName)
    {
        ScriptExtractor extractor;
        extractor.setScriptFileName(folder + u'/' + scriptName);
        extractor.setScriptFunction(QStringLiteral("main"));
        // The child has different content from the outer node, so a script that reads the wrong
        // node is noticed.
        auto child = TestProcessors::makeNode(node.processor(), testMimeType, QStringLiteral("inner content"));
        node.appendChild(child);
        return int(runtime->execute(&extractor, child, child).size());
    }
};

class ExtractorScriptEngineTest : public QObject
{
    Q_OBJECT
private:
    // Holds the scripts written by the tests and is deleted together with the test object.
    QTemporaryDir m_dir;
    ExtractorDocumentProcessor m_processor;

    // Table rows use the same file name again, so each write has to replace the script of the row
    // before. The returned path is what the extractor and the expected messages refer to.
    QString writeScript(const QString &name, const QByteArray &source)
    {
        const auto path = m_dir.filePath(name);
        TestSupport::writeFile(path, source);
        return path;
    }

    // Runs one function of a script, with the same node as both the node and the trigger. The path
    // is passed on unchecked, so tests can give an empty or absent one.
    ExtractorResult runScript(ExtractorScriptEngine &runtime, const QString &path, const QString &function,
        const QString &content = QStringLiteral("the content"))
    {
        ScriptExtractor extractor;
        extractor.setScriptFileName(path);
        extractor.setScriptFunction(function);
        const auto node = TestProcessors::makeNode(&m_processor, testMimeType, content);
        return runtime.execute(&extractor, node, node);
    }

    // QJsonObject keeps its keys sorted, so expected strings must list them in that order, for
    // example @type, description, name. A run without results gives [].
    static QString compact(const ExtractorResult &result)
    {
        return QString::fromUtf8(QJsonDocument(result.jsonLdResult()).toJson(QJsonDocument::Compact));
    }

private Q_SLOTS:
    // If this check fails, Qt Test skips the test functions, since none of them could write its
    // script.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageCollector::install();
    }

    void cleanupTestCase() { MessageCollector::uninstall(); }

    // Qt Test calls this before every test function and also before every data row, so the message
    // counts below start from zero.
    void init() { MessageCollector::messages.clear(); }

    // An empty message column means that nothing at all may be logged. Otherwise exactly one
    // message has to contain the given text.
    void testRun_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");

        QTest::newRow("a single object is one result")
            << QByteArray("function main(content, node, trigger) { return { '@type': 'Event', name: content }; }")
            << u"main"_qs << u"[{\"@type\":\"Event\",\"name\":\"the content\"}]"_qs << QString();
        // The text between the two objects is dropped without a message, unlike the lone number
        // further down, which is reported.
        QTest::newRow("objects of an array are results, other elements are skipped")
            << QByteArray("function main() { return [{ '@type': 'Event' }, 'text', { '@type': 'Place' }]; }")
            << u"main"_qs << u"[{\"@type\":\"Event\"},{\"@type\":\"Place\"}]"_qs << QString();
        // Reads one value through each parameter. Both are the same node in this test, so the row
        // shows that they are passed, not that they are told apart.
        QTest::newRow("the node and the trigger node are passed")
            << QByteArray("function main(content, node, trigger) { return { name: node.mimeType, description: "
                          "trigger.content }; }")
            << u"main"_qs << u"[{\"description\":\"the content\",\"name\":\"application/x-tavimo-script-test\"}]"_qs
            << QString();
        QTest::newRow("the named function is called") << QByteArray(
            "function main() { return { name: 'main' }; }\nfunction other() { return { name: 'other' }; }")
                                                      << u"other"_qs << u"[{\"name\":\"other\"}]"_qs << QString();
        QTest::newRow("a number is no result") << QByteArray("function main() { return 42; }") << u"main"_qs << u"[]"_qs
                                               << u"Invalid result type from script"_qs;
        QTest::newRow("a missing entry function is named")
            << QByteArray("function main() { return {}; }") << u"absent"_qs << u"[]"_qs
            << u"Script entry point not found! \"absent\""_qs;
        // Parsing fails before any function can be looked up, and the text expected is the start
        // of a script error, not of the missing entry point message.
        QTest::newRow("a syntax error fails the run")
            << QByteArray("function main( {") << u"main"_qs << u"[]"_qs << u"JS ERROR: ["_qs;
        // Without a console object the first statement would throw and there would be no result.
        // The row also demands an empty collector, so the logged hello must not count as a
        // message.
        QTest::newRow("the console is there")
            << QByteArray("function main() { console.log('hello'); return { name: typeof JsonLd.newObject }; }")
            << u"main"_qs << u"[{\"name\":\"function\"}]"_qs << QString();
    }

    void testRun()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, function);
        QFETCH(QString, expected);
        QFETCH(QString, message);

        ExtractorScriptEngine runtime;
        const auto path = writeScript(QStringLiteral("run.js"), script);
        QCOMPARE(compact(runScript(runtime, path, function)), expected);
        if (message.isEmpty()) {
            QVERIFY2(MessageCollector::messages.isEmpty(), qPrintable(MessageCollector::messages.join(u'\n')));
        } else {
            // One failure gives one message. A second report of the same error would fail here.
            QCOMPARE(MessageCollector::messages.size(), 1);
            QVERIFY2(MessageCollector::messages.at(0).contains(message), qPrintable(MessageCollector::messages.at(0)));
        }
    }

    // An extractor without a script file name is passed over silently, while a name that cannot be
    // opened is reported along with its path.
    void testMissingScriptFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("no script file name, no message") << QString() << QString();
        QTest::newRow("an unreadable script is named")
            << m_dir.filePath(u"absent.js"_qs) << u"Failed to open extractor script"_qs;
    }

    void testMissingScriptFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        ExtractorScriptEngine runtime;
        QVERIFY(runScript(runtime, fileName, u"main"_qs).isEmpty());
        if (message.isEmpty()) {
            QVERIFY(MessageCollector::messages.isEmpty());
        } else {
            QCOMPARE(MessageCollector::messages.size(), 1);
            QVERIFY(MessageCollector::messages.at(0).startsWith(message));
            QVERIFY(MessageCollector::messages.at(0).contains(fileName));
        }
    }

    void testErrorLocation()
    {
        ExtractorScriptEngine runtime;
        QByteArray script("function main() {\n");
        for (int i = 2; i < 12; ++i) {
            script += "    var x" + QByteArray::number(i) + " = " + QByteArray::number(i) + ";\n";
        }
        script += "    throw new Error('boom');\n}\n";
        const auto path = writeScript(QStringLiteral("throwing.js"), script);

        QVERIFY(runScript(runtime, path, u"main"_qs).isEmpty());
        QCOMPARE(MessageCollector::messages,
            QStringList { u"JS ERROR: ["_qs + QUrl::fromLocalFile(path).toString() + u"]:12: Error: boom"_qs });
    }

    // The same check for a script compiled into the resources: it is opened with a path starting
    // with a colon, but the message has to show the qrc form of it.
    void testErrorLocationOfResourceScript()
    {
        ExtractorScriptEngine runtime;
        const auto path = u":/scripttest/throwing.js"_qs;
        // Tells a resource that was not linked in from a wrong error message.
        QVERIFY(QFile::exists(path));
        QVERIFY(runScript(runtime, path, u"main"_qs).isEmpty());
        QCOMPARE(MessageCollector::messages.size(), 1);
        QVERIFY2(MessageCollector::messages.at(0).startsWith(u"JS ERROR: [qrc:/scripttest/throwing.js]:3: "_qs),
            qPrintable(MessageCollector::messages.at(0)));
    }

    // Takes as long as the engine's time limit, as the loop ends only by interruption. The second
    // script runs in the same engine because the interrupted state of a QJSEngine stays set until
    // it is reset, and would make later scripts fail as well.
    void testEndlessLoopIsInterrupted()
    {
        ExtractorScriptEngine runtime;
        const auto loop = writeScript(QStringLiteral("loop.js"), "function main() { while (true) {} }");
        const auto healthy = writeScript(QStringLiteral("healthy.js"), "function main() { return { name: 'fine' }; }");

        QVERIFY(runScript(runtime, loop, u"main"_qs).isEmpty());
        QCOMPARE(MessageCollector::messages.size(), 1);
        QVERIFY(MessageCollector::messages.at(0).startsWith(u"JS ERROR: ["_qs));

        // init() does not run within a test, so the interruption message has to be removed by hand
        // before the second check.
        MessageCollector::messages.clear();
        QCOMPARE(compact(runScript(runtime, healthy, u"main"_qs)), u"[{\"name\":\"fine\"}]"_qs);
        QVERIFY(MessageCollector::messages.isEmpty());
    }

    void testNestedRuns_data()
    {
        QTest::addColumn<QByteArray>("outer");
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("errorCount");

        // The nested run ends normally and must not take the outer run's time limit with it. If it
        // did, the outer loop would never stop and the test would hang.
        QTest::newRow("an outer run stays guarded after a nested one")
            << QByteArray("function main() { Nested.run('inner.js'); while (true) {} }")
            << QByteArray("function main() { return { name: 'inner' }; }") << u"[]"_qs << 1;
        // Only the inner loop is cut off. run() then gives 0, and the outer script goes on to
        // return its own object, so there is one error and still one result.
        QTest::newRow("an interrupted nested run leaves the outer run going")
            << QByteArray(
                   "function main() { var n = Nested.run('inner.js'); return { name: 'outer', description: '' + n }; }")
            << QByteArray("function main() { while (true) {} }")
            << u"[{\"@type\":\"Event\",\"description\":\"0\",\"name\":\"outer\"}]"_qs << 1;
        // The end of the nested run must not close the access to the outer node, which is read
        // only afterwards. The description is 1 because the inner script gave one result.
        QTest::newRow("the outer script still reads its content after a nested run")
            << QByteArray("function main(content, node) { var n = Nested.run('inner.js'); return { name: node.content, "
                          "description: '' + n }; }")
            << QByteArray("function main(content) { return { name: content }; }")
            << u"[{\"@type\":\"Event\",\"description\":\"1\",\"name\":\"the content\"}]"_qs << 0;
    }

    void testNestedRuns()
    {
        QFETCH(QByteArray, outer);
        QFETCH(QByteArray, inner);
        QFETCH(QString, expected);
        QFETCH(int, errorCount);

        writeScript(QStringLiteral("inner.js"), inner);
        // Results of the outer script are marked so they cannot be the inner one's.
        const auto outerPath
            = writeScript(QStringLiteral("outer.js"), outer.replace("return {", "return { '@type': 'Event', "));

        ExtractorScriptEngine runtime;
        NestedRunner runner;
        runner.runtime = &runtime;
        runner.folder = m_dir.path();
        // Makes the runner visible to scripts as the global Nested. This is done on the same
        // engine that execute() uses below.
        runtime.jsEngine()->globalObject().setProperty(u"Nested"_qs, runtime.jsEngine()->newQObject(&runner));

        ScriptExtractor extractor;
        extractor.setScriptFileName(outerPath);
        extractor.setScriptFunction(u"main"_qs);
        const auto node = TestProcessors::makeNode(&m_processor, testMimeType, u"the content"_qs);
        // Needed before execute(), because the outer script calls the runner while it is running.
        runner.node = node;
        QCOMPARE(compact(runtime.execute(&extractor, node, node)), expected);
        // Counts script errors alone, so other log output does not disturb the numbers in the
        // table.
        QCOMPARE(MessageCollector::messages.filter(u"JS ERROR"_qs).size(), errorCount);
        // Takes the runner out of the engine while it still exists: declared later, it is
        // destroyed before the engine.
        runtime.jsEngine()->globalObject().deleteProperty(u"Nested"_qs);
    }

    // The script stores its node in a global variable that survives the run. Reading the content
    // through it later must give undefined instead of the text it had during the run.
    void testContentOnlyDuringRun()
    {
        ExtractorScriptEngine runtime;
        const auto path = writeScript(QStringLiteral("keep.js"),
            "var kept;\nfunction main(content, node) { kept = node; return { name: content }; }");
        ScriptExtractor extractor;
        extractor.setScriptFileName(path);
        extractor.setScriptFunction(u"main"_qs);
        const auto node = TestProcessors::makeNode(&m_processor, testMimeType, u"the content"_qs);
        // The single result shows that the function ran to its end, so the variable really was
        // assigned.
        QCOMPARE(runtime.execute(&extractor, node, node).size(), 1);
        // Had the variable itself been unset, reading a property of it would give an error object,
        // which does not count as undefined.
        QVERIFY(runtime.jsEngine()->evaluate(u"kept.content"_qs).isUndefined());
    }
};

// No GUI is needed. The moc include below covers both Q_OBJECT classes of this source file.
QTEST_GUILESS_MAIN(ExtractorScriptEngineTest)

#include "tst_extractorscriptengine.moc"
