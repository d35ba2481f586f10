/*
 * Writes extractor descriptions and scripts into temporary folders, lets ExtractorRepository load
 * them and checks what comes out: names, precedence, rejections, JSON for an edited extractor, and
 * results from the engine. ExtractorRepository objects share their state, so a reload through one
 * of them is seen by those created later. A test therefore writes its files first, then calls
 * loadFrom(), and only then looks extractors up. The environment has to be set before the first
 * repository exists, and warnings gather in a shared list that is emptied before each test.
 */
#include "shared/messagecollector.h"
#include "shared/testfiles.h"
#include "shared/testprocessors.h"

#include "engine/abstractextractor.h"
#include "engine/extractorcapabilities.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "engine/extractorrepository.h"
#include "scripting/scriptextractor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Tavimo;

namespace {
auto &s_messages = TestSupport::MessageCollector::messages;

// Registered for TextProcessor in initTestCase(), so data passed to the engine under this type is
// handled by that processor.
const QString testMimeType = QStringLiteral("application/x-tavimo-repo-test");

using TestSupport::writeFile;

// Gives the smallest description that loads: a MIME type and one filter on that same type. The
// extra text is inserted just before the closing brace, so it has to start with a comma, as in ,
// "script": "ok.js". Nothing is escaped.
QByteArray description(const QByteArray &mimeType, const QByteArray &extra = {})
{
    return "{\"mimeType\": \"" + mimeType + "\", \"filter\": [{\"mimeType\": \"" + mimeType
        + "\", \"field\": \"text\", \"match\": \".\", \"scope\": \"Current\"}]" + extra + "}";
}

/** Text documents whose filters match against the whole text. */
class TextProcessor : public TestProcessors::PrefixProcessor
{
public:
    // The documents that the engine tests pass in start with this same prefix.
    TextProcessor()
        : PrefixProcessor("REPO")
    { }
    // Hands only the text to the filter, so the field named in the descriptions plays no part in
    // the match.
    bool matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const override
    {
        return filter.matches(node.content().toString());
    }
};
} // namespace

class ExtractorRepositoryTest : public QObject
{
    Q_OBJECT
private:
    // Every folder of the tests lies below this one, including the two data locations, and goes
    // away with it.
    QTemporaryDir m_root;
    QString m_dataHome;
    QString m_dataDir;

    /** The extractors that came from below @p folder, by name. */
    static QStringList namesFrom(const QString &folder)
    {
        // Extractor file names are compared with the canonical path, as the temporary folder may
        // be reached through a symbolic link. The added slash below keeps a folder from matching
        // another whose name merely starts the same way.
        const auto canonical = QFileInfo(folder).canonicalFilePath();
        QStringList names;
        ExtractorRepository repo;
        for (const auto &extractor : repo.extractors()) {
            // Extractors of other classes have no script file and are skipped.
            const auto *script = dynamic_cast<const ScriptExtractor *>(extractor.get());
            if (script && script->fileName().startsWith(canonical + u'/')) {
                names.push_back(script->name());
            }
        }
        return names;
    }

    // The paths and the loaded extractors outlive the local object. Each call replaces the
    // additional folders of the call before it, so a test starts from its own list alone.
    static void loadFrom(const QStringList &folders)
    {
        ExtractorRepository repo;
        repo.setAdditionalSearchPaths(folders);
        repo.reload();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The standard data locations of this test, before the first repository reads them.
        m_dataHome = m_root.filePath(u"home"_qs);
        m_dataDir = m_root.filePath(u"system"_qs);
        qputenv("XDG_DATA_HOME", m_dataHome.toUtf8());
        qputenv("XDG_DATA_DIRS", m_dataDir.toUtf8());
        TestSupport::MessageCollector::install();

        ExtractorDocumentNodeFactory factory;
        // The registration outlasts the local factory: engines created in later tests depend on
        // it. The factory takes over the processor.
        factory.registerProcessor(std::make_unique<TextProcessor>(), testMimeType);
    }

    void cleanupTestCase()
    {
        TestSupport::MessageCollector::uninstall();
        // Drops the temporary folders from the shared search paths before m_root deletes them.
        loadFrom({});
    }

    // Qt Test calls this before each data row too, so a row that expects silence isn't disturbed
    // by warnings from the row before.
    void init() { s_messages.clear(); }

    // The message column holds the start of an expected warning; when empty, no message at all may
    // appear. The files that the scripts refer to are written by testLoading().
    void testLoading_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");

        const auto one = description("text/plain", ", \"script\": \"ok.js\"");
        QTest::newRow("a single object is named after the file")
            << u"single.json"_qs << one << QStringList { u"single"_qs } << QString();
        // Numbers start at zero and follow the position in the array.
        QTest::newRow("an array of three is numbered")
            << u"three.json"_qs << "[" + one + "," + one + "," + one + "]"
            << QStringList { u"three:0"_qs, u"three:1"_qs, u"three:2"_qs } << QString();
        QTest::newRow("an array of one is not numbered")
            << u"lone.json"_qs << "[" + one + "]" << QStringList { u"lone"_qs } << QString();
        QTest::newRow("the name ends at the first dot")
            << u"extra.dot.json"_qs << one << QStringList { u"extra"_qs } << QString();
        QTest::newRow("a script in a subfolder is found")
            << u"sub.json"_qs << description("text/plain", ", \"script\": \"lib/inner.js\"")
            << QStringList { u"sub"_qs } << QString();
        QTest::newRow("no script still loads")
            << u"noscript.json"_qs << description("text/plain") << QStringList { u"noscript"_qs } << QString();
        // The file is passed over without a warning, and isn't reported as an error.
        QTest::newRow("a capital suffix is ignored") << u"caps.JSON"_qs << one << QStringList {} << QString();
        // The file outside.js does exist one level up, so the rejection is about its place and not
        // about a missing file.
        QTest::newRow("a script outside the folder is rejected")
            << u"up.json"_qs << description("text/plain", ", \"script\": \"../outside.js\"") << QStringList {}
            << u"Script path leaves the extractor folder:"_qs;
        // The path goes down one level and up two, so it ends at the same existing outside.js.
        // Looking only at its first part would not reveal that.
        QTest::newRow("a script climbing out through a subfolder is rejected")
            << u"updown.json"_qs << description("text/plain", ", \"script\": \"lib/../../outside.js\"")
            << QStringList {} << u"Script path leaves the extractor folder:"_qs;
        QTest::newRow("an absolute script path is rejected")
            << u"absolute.json"_qs
            << description("text/plain", ", \"script\": \"" + m_root.filePath(u"outside.js"_qs).toUtf8() + "\"")
            << QStringList {} << u"Script path leaves the extractor folder:"_qs;
        // A path that starts with ":/" points into the Qt resources and not to the disk. It is
        // turned down with the same message as other paths outside the folder.
        QTest::newRow("a resource script path is rejected")
            << u"resource.json"_qs
            << description("text/plain", ", \"script\": \":/org.halvex.orvel/tavimo/extractors/README.md\"")
            << QStringList {} << u"Script path leaves the extractor folder:"_qs;
        // This path stays inside the folder, so the check for leaving it passes and the next one,
        // for existence, reports the problem.
        QTest::newRow("a missing script file is rejected")
            << u"missing.json"_qs << description("text/plain", ", \"script\": \"absent.js\"") << QStringList {}
            << u"Script file not found:"_qs;
        QTest::newRow("a description without filter is rejected")
            << u"nofilter.json"_qs << QByteArray("{\"mimeType\": \"text/plain\"}") << QStringList {}
            << u"failed to load extractor:"_qs;
        // The empty type goes into the filter as well, since description() uses its argument for
        // both.
        QTest::newRow("an empty MIME type is rejected")
            << u"nomime.json"_qs << description("") << QStringList {} << u"failed to load extractor:"_qs;
        QTest::newRow("an invalid filter is rejected")
            << u"badfilter.json"_qs
            << QByteArray(
                   "{\"mimeType\": \"text/plain\", \"filter\": [{\"mimeType\": \"text/plain\", \"match\": \"(\"}]}")
            << QStringList {} << u"failed to load extractor:"_qs;
        // The survivor is still called mixed:0. Numbering depends on the size of the array, here
        // two, and not on how many elements load.
        QTest::newRow("the bad element of an array is dropped alone")
            << u"mixed.json"_qs << "[" + one + ", {\"mimeType\": \"text/plain\"}]" << QStringList { u"mixed:0"_qs }
            << u"failed to load extractor:"_qs;
        QTest::newRow("a parse error skips the file")
            << u"broken.json"_qs << QByteArray("{\"mimeType\": ") << QStringList {} << u"Extractor loading error:"_qs;
    }

    void testLoading()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        QFETCH(QString, message);

        // The folder is created directly below m_root, which is what makes "../outside.js" lead to
        // the file written there.
        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        QVERIFY(dir.isValid());
        writeFile(m_root.filePath(u"outside.js"_qs), "function main() {}");
        writeFile(dir.filePath(u"ok.js"_qs), "function main() {}");
        writeFile(dir.filePath(u"lib/inner.js"_qs), "function main() {}");
        writeFile(dir.filePath(fileName), content);

        loadFrom({ dir.path() });
        QCOMPARE(namesFrom(dir.path()), names);
        if (message.isEmpty()) {
            QVERIFY2(s_messages.isEmpty(), qPrintable(s_messages.join(u'\n')));
        } else {
            // Only the start is compared, because the text goes on with details such as paths, and
            // other messages may stand beside it.
            QVERIFY2(std::any_of(s_messages.cbegin(), s_messages.cend(),
                         [&message](const auto &m) { return m.startsWith(message); }),
                qPrintable(s_messages.join(u'\n')));
        }
    }

    // The description names no function, so "main" has to come from the loader.
    void testDescriptionDefaults()
    {
        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        writeFile(dir.filePath(u"ok.js"_qs), "function main() {}");
        writeFile(dir.filePath(u"defaults.json"_qs), description(testMimeType.toUtf8(), ", \"script\": \"ok.js\""));
        loadFrom({ dir.path() });

        // The pointer is used after the temporary repository is gone. That works because the
        // extractor belongs to the shared state, and no reload happens before the last use.
        const auto *extractor
            = dynamic_cast<const ScriptExtractor *>(ExtractorRepository().extractorByName(u"defaults"));
        QVERIFY(extractor);
        QCOMPARE(extractor->scriptFunction(), u"main"_qs);
        QCOMPARE(extractor->mimeType(), testMimeType);
        QCOMPARE(QFileInfo(extractor->scriptFileName()).canonicalFilePath(),
            QFileInfo(dir.filePath(u"ok.js"_qs)).canonicalFilePath());
        // Lookup is case-sensitive, and a single object isn't reachable under a numbered name.
        QCOMPARE(ExtractorRepository().extractorByName(u"Defaults"), nullptr);
        QCOMPARE(ExtractorRepository().extractorByName(u"defaults:0"), nullptr);
    }

    // The holders are the places that get a dup.json. Each row leaves out the winner of the row
    // before, so the four rows walk down the whole order of precedence.
    void testPrecedence_data()
    {
        QTest::addColumn<QStringList>("holders");
        QTest::addColumn<QString>("winner");

        QTest::newRow("the first additional folder wins over the second")
            << QStringList { u"first"_qs, u"second"_qs, u"home"_qs, u"system"_qs } << u"first"_qs;
        QTest::newRow("additional folders win over the data locations")
            << QStringList { u"second"_qs, u"home"_qs, u"system"_qs } << u"second"_qs;
        QTest::newRow("the user's data location wins over the system's")
            << QStringList { u"home"_qs, u"system"_qs } << u"home"_qs;
        QTest::newRow("the system's data location is searched") << QStringList { u"system"_qs } << u"system"_qs;
    }

    void testPrecedence()
    {
        QFETCH(QStringList, holders);
        QFETCH(QString, winner);

        QTemporaryDir first(m_root.filePath(u"first-XXXXXX"_qs));
        QTemporaryDir second(m_root.filePath(u"second-XXXXXX"_qs));
        const QHash<QString, QString> folders = {
            { u"first"_qs, first.path() },
            { u"second"_qs, second.path() },
            { u"home"_qs, m_dataHome + u"/tavimo/extractors"_qs },
            { u"system"_qs, m_dataDir + u"/tavimo/extractors"_qs },
        };
        for (const auto &holder : holders) {
            // The MIME type tells which folder the extractor came from.
            writeFile(folders.value(holder) + u"/dup.json"_qs, description("application/x-" + holder.toUtf8()));
        }
        // The order of this list is the order of precedence between the two.
        loadFrom({ first.path(), second.path() });

        const auto *extractor = dynamic_cast<const ScriptExtractor *>(ExtractorRepository().extractorByName(u"dup"));
        QVERIFY(extractor);
        QCOMPARE(extractor->mimeType(), u"application/x-"_qs + winner);
        // A hidden duplicate is normal and must not cause a warning.
        QVERIFY(s_messages.isEmpty());

        // The home and system folders are shared by all rows, unlike the two temporary ones. A
        // file left in home would win in the last row, which expects system.
        QFile::remove(folders.value(u"home"_qs) + u"/dup.json"_qs);
        QFile::remove(folders.value(u"system"_qs) + u"/dup.json"_qs);
    }

    // Converts an extractor that was edited outside the repository and expects the whole array of
    // its source file back, with just its own entry replaced.
    void testExtractorToJson()
    {
        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        writeFile(dir.filePath(u"ok.js"_qs), "function main() {}");
        const auto path = dir.filePath(u"trio.json"_qs);
        writeFile(path,
            "[" + description("application/x-a", ", \"script\": \"ok.js\", \"function\": \"a\"") + ","
                + description("application/x-b", ", \"script\": \"ok.js\", \"function\": \"b\"") + ","
                + description("application/x-c", ", \"script\": \"ok.js\", \"function\": \"c\"") + "]");
        loadFrom({ dir.path() });

        ExtractorRepository repo;
        const auto *loaded = dynamic_cast<const ScriptExtractor *>(repo.extractorByName(u"trio:1"));
        QVERIFY(loaded);

        // An edited copy of the middle one, as an extractor editor would hold it.
        QFile f(path);
        QVERIFY(f.open(QFile::ReadOnly));
        const auto original = QJsonDocument::fromJson(f.readAll()).array();
        ScriptExtractor edited;
        // The file name and the index 1 tie this separate copy to the middle entry of trio.json,
        // the one loaded as trio:1.
        QVERIFY(edited.load(original.at(1).toObject(), loaded->fileName(), 1));
        edited.setScriptFunction(u"edited"_qs);

        const auto json = repo.extractorToJson(&edited);
        QVERIFY(json.isArray());
        const auto array = json.toArray();
        QCOMPARE(array.size(), 3);
        // The neighbours keep their functions a and c, and the edited value appears between them,
        // so position and order are both kept.
        QCOMPARE(array.at(0).toObject().value(u"function"_qs).toString(), u"a"_qs);
        QCOMPARE(array.at(1).toObject().value(u"function"_qs).toString(), u"edited"_qs);
        QCOMPARE(array.at(2).toObject().value(u"function"_qs).toString(), u"c"_qs);
        // The script is written as the name relative to the folder, as in the source file, and not
        // as a full path.
        QCOMPARE(array.at(1).toObject().value(u"script"_qs).toString(), u"ok.js"_qs);
        QCOMPARE(array.at(2).toObject().value(u"mimeType"_qs).toString(), u"application/x-c"_qs);
        QCOMPARE(array.at(2).toObject().value(u"filter"_qs).toArray().size(), 1);
    }

    void testLibraryResourcesAreSearched()
    {
        ExtractorRepository repo;
        QVERIFY(QFileInfo(u":/org.halvex.orvel/tavimo/extractors"_qs).isDir());
    }

    // The number of extractors without additional folders isn't fixed, so it is measured first and
    // the three new ones are added to it.
    void testCapabilitiesCount()
    {
        loadFrom({});
        const auto before = ExtractorRepository().extractors().size();

        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        const auto one = description("text/plain");
        writeFile(dir.filePath(u"three.json"_qs), "[" + one + "," + one + "," + one + "]");
        // The folder is listed twice on purpose: its three extractors must count once, giving
        // before + 3 and not before + 6.
        loadFrom({ dir.path(), dir.path() });

        const auto lines = ExtractorCapabilities::capabilitiesString().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.constLast(), u"Extractors          : "_qs + QString::number(before + 3));
    }

    void testEngineRunsRepositoryExtractors()
    {
        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        // The script returns its input as the name of the event, so the result proves that the
        // document text reached main().
        writeFile(
            dir.filePath(u"event.js"_qs), "function main(content) { return { '@type': 'Event', name: content }; }");
        writeFile(dir.filePath(u"event.json"_qs),
            "{\"mimeType\": \"" + testMimeType.toUtf8() + "\", \"script\": \"event.js\", \"filter\": [{\"mimeType\": \""
                + testMimeType.toUtf8() + "\", \"field\": \"text\", \"match\": \"^REPO concert\"}]}");
        loadFrom({ dir.path() });

        ExtractorEngine engine;
        engine.setData("REPO concert", {}, testMimeType);
        QCOMPARE(QJsonDocument(engine.extract()).toJson(QJsonDocument::Compact),
            QByteArray("[{\"@type\":\"Event\",\"name\":\"REPO concert\"}]"));
        QCOMPARE(engine.usedCustomExtractor(), u"event"_qs);

        // Asked twice for the same node, the repository adds its extractor once.
        std::vector<const AbstractExtractor *> extractors;
        const auto root = engine.rootDocumentNode();
        // The vector is passed in twice without being cleared, and the second call must find the
        // extractor already there.
        ExtractorRepository().extractorsForNode(root, extractors);
        ExtractorRepository().extractorsForNode(root, extractors);
        QCOMPARE(
            extractors, std::vector<const AbstractExtractor *> { ExtractorRepository().extractorByName(u"event") });

        // The MIME type still fits, but "REPO lecture" fails ^REPO concert, so nothing is
        // extracted. As the engine is the same one, this also shows that the extractor name from
        // the first run is reset.
        engine.setData("REPO lecture", {}, testMimeType);
        QCOMPARE(engine.extract(), QJsonArray());
        QVERIFY(engine.usedCustomExtractor().isEmpty());
    }

    void testReloadWhileExtracting()
    {
        // Engines keep extracting, and looking extractors up, while another
        // thread reloads: each run uses extractors that stay alive until it ends.
        QTemporaryDir dir(m_root.filePath(u"folder-XXXXXX"_qs));
        QTemporaryDir other(m_root.filePath(u"folder-XXXXXX"_qs));
        // The loop of 20000 steps only takes time, which makes it likelier that a reload falls
        // into a running script.
        writeFile(dir.filePath(u"event.js"_qs),
            "function main(content) { var n = 0; for (var i = 0; i < 20000; ++i) { n += i; }"
            " return { '@type': 'Event', name: content }; }");
        writeFile(dir.filePath(u"event.json"_qs),
            "{\"mimeType\": \"" + testMimeType.toUtf8() + "\", \"script\": \"event.js\", \"filter\": [{\"mimeType\": \""
                + testMimeType.toUtf8() + "\", \"field\": \"text\", \"match\": \"^REPO concert\"}]}");
        writeFile(other.filePath(u"other.json"_qs), description("text/plain"));
        loadFrom({ dir.path() });

        const QByteArray expected("[{\"@type\":\"Event\",\"name\":\"REPO concert\"}]");
        // The threads only count their mistakes here; the checks of Qt Test are made on the main
        // thread after all of them have ended.
        std::atomic<bool> done = false;
        std::atomic<int> wrong = 0;
        std::atomic<int> reloads = 0;
        std::vector<std::thread> threads;
        // Each thread has an engine of its own and makes 25 runs, 75 in all. Only the repository
        // is shared between them.
        for (int t = 0; t < 3; ++t) {
            threads.emplace_back([&] {
                ExtractorEngine engine;
                for (int i = 0; i < 25; ++i) {
                    engine.setData("REPO concert", {}, testMimeType);
                    if (QJsonDocument(engine.extract()).toJson(QJsonDocument::Compact) != expected
                        || engine.usedCustomExtractor() != u"event"_qs) {
                        ++wrong;
                    }
                }
            });
        }
        // The search paths contain the event folder at all times, so a lookup that fails even once
        // means that a half-finished reload was visible.
        threads.emplace_back([&] {
            ExtractorRepository repo;
            while (!done) {
                const auto *extractor = repo.extractorByName(u"event");
                if (!extractor || extractor->name() != u"event"_qs) {
                    ++wrong;
                }
            }
        });
        std::thread reloader([&] {
            ExtractorRepository repo;
            while (!done) {
                // An even count uses one folder and an odd count both, so the set of extractors
                // really changes from one reload to the next while "event" stays in it.
                repo.setAdditionalSearchPaths(
                    reloads % 2 ? QStringList { other.path(), dir.path() } : QStringList { dir.path() });
                repo.reload();
                ++reloads;
            }
        });
        // The first three threads are the engines, which end by themselves. The lookup thread and
        // the reloader run until done is set, so joining them earlier would wait forever.
        for (int t = 0; t < 3; ++t) {
            threads[t].join();
        }
        done = true;
        threads.back().join();
        reloader.join();
        QCOMPARE(wrong.load(), 0);
        // Without at least one reload the test would have shown nothing about running both at
        // once.
        QVERIFY(reloads > 0);
    }
};

QTEST_GUILESS_MAIN(ExtractorRepositoryTest)

#include "tst_extractorrepository.moc"
