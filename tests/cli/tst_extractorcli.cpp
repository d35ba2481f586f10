#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Runs the installed program the way users and the separate-process mode do:
// document on standard input or as a file, JSON-LD on standard output.
class ExtractorCliTest : public QObject
{
    Q_OBJECT
private:
    static QString dataPath(const QString &name) { return QStringLiteral(TAVIMO_TEST_DATA_DIR "/data/") + name; }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        if (!f.open(QFile::ReadOnly)) {
            qWarning() << "cannot open" << path;
            return {};
        }
        return f.readAll();
    }

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess proc;
        proc.setProgram(QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM));
        proc.setArguments(args);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TZ"_s, u"Europe/Berlin"_s);
        // Keep the user's own extractors out of the test.
        env.insert(u"XDG_DATA_HOME"_s, u"/nonexistent"_s);
        env.insert(u"XDG_DATA_DIRS"_s, u"/nonexistent"_s);
        proc.setProcessEnvironment(env);
        proc.start();
        if (!proc.waitForStarted(5000)) {
            return {};
        }
        proc.write(input);
        proc.closeWriteChannel();
        if (!proc.waitForFinished(60000)) {
            proc.kill();
            return {};
        }
        return { proc.exitCode(), proc.readAllStandardOutput(), proc.readAllStandardError() };
    }

private Q_SLOTS:
    void extract_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the bundled sample: HTML e-mail with JSON-LD")
            << u"../../../samples/flight-confirmation.html"_s << QStringList() << u"flight-jsonld.json"_s;
        QTest::newRow("HTML e-mail with microdata")
            << u"hotel-microdata.html"_s << QStringList() << u"hotel-microdata.json"_s;
        QTest::newRow("JSON-LD file") << u"event.jsonld"_s << QStringList() << u"event.json"_s;
        QTest::newRow("incomplete element dropped")
            << u"mixed-completeness.jsonld"_s << QStringList() << u"mixed-completeness.json"_s;
        QTest::newRow("incomplete element kept without validation")
            << u"mixed-completeness.jsonld"_s << QStringList { u"--no-validation"_s }
            << u"mixed-completeness-unvalidated.json"_s;
        QTest::newRow("one booking given twice becomes one with the facts of both")
            << u"flight-twice.html"_s << QStringList() << u"flight-twice.json"_s;
        QTest::newRow("four legs given out of order come out in time order")
            << u"four-legs.jsonld"_s << QStringList() << u"four-legs.json"_s;
        QTest::newRow("booking after its cancellation stays cancelled")
            << u"cancellation.jsonld"_s << QStringList() << u"cancellation.json"_s;
        QTest::newRow("airports known by name get codes, coordinates and zones")
            << u"airport-names.jsonld"_s << QStringList() << u"airport-names.json"_s;
        QTest::newRow("plain text through a search-path extractor")
            << u"train-confirmation.txt"_s
            << QStringList { u"--additional-search-path"_s, dataPath(u"extractors"_s), u"--context-date"_s,
                   u"2027-01-10T12:00:00+01:00"_s }
            << u"train-confirmation.json"_s;
    }

    void extract()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);

        // As a file argument and on standard input: the same result.
        const auto fromFile = run(args + QStringList { dataPath(input) });
        const auto fromStdin = run(args, readFile(dataPath(input)));
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromStdin.exitCode, 0);

        const auto want = QJsonDocument::fromJson(readFile(dataPath(expected))).array();
        QVERIFY(!want.isEmpty());
        const auto got = QJsonDocument::fromJson(fromFile.out).array();
        if (got != want) {
            qWarning().noquote() << fromFile.out << fromFile.err;
        }
        QCOMPARE(got, want);
        QCOMPARE(QJsonDocument::fromJson(fromStdin.out).array(), want);
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");

        QTest::newRow("empty input") << QStringList() << QByteArray() << 0;
        QTest::newRow("binary garbage") << QStringList() << QByteArray("\x00\xff\x13\x37garbage\x00\x01", 14) << 0;
        QTest::newRow("broken JSON") << QStringList() << QByteArray("[{\"@type\": \"FlightReservation\",") << 0;
        QTest::newRow("missing file") << QStringList { u"/nonexistent/file.pdf"_s } << QByteArray() << 1;
        QTest::newRow("invalid context date")
            << QStringList { u"--context-date"_s, u"yesterday"_s } << QByteArray("x") << 1;
        QTest::newRow("input over the limit") << QStringList() << QByteArray(10'000'001, ' ') << 1;
    }

    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        const auto r = run(args, input);
        QCOMPARE(r.exitCode, exitCode);
        // Always a JSON array on standard output, and a message on standard error.
        QJsonParseError error;
        const auto doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        QVERIFY(doc.array().isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void capabilities()
    {
        const auto r = run({ u"--capabilities"_s });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("HTML support"));
        QVERIFY(r.out.endsWith("\n"));
        QVERIFY(!r.out.endsWith("\n\n"));
    }

    void inputLimit()
    {
        const auto atLimit = run({ u"-"_s }, QByteArray(10'000'000, ' '));
        QCOMPARE(atLimit.exitCode, 0);
        const auto overLimit = run({}, QByteArray(10'000'001, ' '));
        QCOMPARE(overLimit.exitCode, 1);
        QVERIFY(overLimit.err.contains("input larger than 10,000,000 bytes"));
    }

    // The extractor example of the README is this test's fixture, word for word.
    void readmeExample_data()
    {
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("description") << "The description `examplerail.json`:"_ba << u"extractors/examplerail.json"_s;
        QTest::newRow("script") << "The script `examplerail.js`:"_ba << u"extractors/examplerail.js"_s;
        QTest::newRow("document") << "turns this confirmation into a `TrainReservation`:"_ba
                                  << u"train-confirmation.txt"_s;
    }

    void readmeExample()
    {
        QFETCH(QByteArray, heading);
        QFETCH(QString, fixture);
        const auto readme = readFile(QStringLiteral(TAVIMO_TEST_DATA_DIR "/../../README.md"));
        const auto at = readme.indexOf(heading);
        QVERIFY(at >= 0);
        const auto open = readme.indexOf("```", at);
        const auto begin = readme.indexOf('\n', open) + 1;
        const auto end = readme.indexOf("```", begin);
        QVERIFY(open > 0 && begin > 0 && end > begin);
        QCOMPARE(readme.mid(begin, end - begin), readFile(dataPath(fixture)));
    }
};

QTEST_GUILESS_MAIN(ExtractorCliTest)
#include "tst_extractorcli.moc"
