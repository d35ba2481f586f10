// Applications that read many documents run one engine per thread: every
// engine must give, on every thread and at any time, the result a lone engine
// gives, also when the threads are the first in the process to read a kind.
// Run under ThreadSanitizer to see the races that do not (yet) change a result.

#include "shared/barcodeimage.h"
#include "shared/json.h"
#include "shared/nodetree.h"
#include "shared/pdfwriter.h"
#include "shared/ticketdocuments.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractorengine.h"
#include "engine/extractorrepository.h"
#include "jsonld/jsonlddocument.h"
#include "postprocess/extractorvalidator.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {
// The fixtures and the script extractor of the command-line tests.
const QString cliData = QStringLiteral(TAVIMO_TEST_DATA_DIR "/../cli/data");

// Extractions per thread: enough for the threads to overlap in every stage.
constexpr int Rounds = 20;

// Set in the process that runs one cold-start row; the test itself starts that process.
constexpr char ColdStartVariable[] = "TAVIMO_ENGINETHREADS_COLD_START";

QByteArray readFixture(const QString &name)
{
    QFile f(cliData + u'/' + name);
    if (!f.open(QFile::ReadOnly)) {
        qFatal("cannot read fixture %s", qPrintable(f.fileName()));
    }
    return f.readAll();
}

QByteArray compactFixture(const QString &name)
{
    return compact(parseJson(readFixture(name)).toArray());
}

QByteArray qrImageObject(const QByteArray &payload)
{
    const auto code = BarcodeImage::encode(ZXing::BarcodeFormat::QRCode, payload, false, QSize(84, 84));
    return PdfWriter::grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code));
}

// The train confirmation as PDF text, one line per text object, next to a
// QR code (image object 4) holding an event.
QByteArray pdfDocument()
{
    using namespace PdfWriter;
    QByteArray content = drawImage("Im1", 100, 100, 400, 650);
    int y = 760;
    for (const auto &line : readFixture(u"train-confirmation.txt"_s).split('\n')) {
        content += textAt(72, y, line);
        y -= 16;
    }
    const QByteArray event = R"({"@context":"http://schema.org","@type":"Event","name":"Harbour Jazz Night",)"
                             R"("startDate":"2027-05-20T20:00:00+02:00"})";
    return makePdf({ { content } }, {}, { qrImageObject(event), grayImage(20, 20) });
}

QByteArray mailDocument()
{
    const QByteArray html = "<html><head><script type=\"application/ld+json\">"
        + compactFixture(u"flight-jsonld.json"_s) + "</script></head><body><p>Your flight Q7XK2P</p></body></html>";
    return "From: Example Airways <booking@example.org>\nSubject: Your flight\n"
           "Date: Wed, 10 Feb 2027 10:00:00 +0100\nMIME-Version: 1.0\n"
           "Content-Type: multipart/alternative; boundary=alt\n\n"
           "--alt\nContent-Type: text/plain; charset=utf-8\n\nYour flight Q7XK2P\n"
           "--alt\nContent-Type: text/html; charset=utf-8\n\n"
        + html + "\n--alt--\n";
}

QByteArray calendarDocument()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Calendar//EN\r\n"
           "BEGIN:VEVENT\r\nUID:talk-1\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Talk\r\nLOCATION:Hall\r\n"
           "DTSTART;TZID=Europe/Berlin:20270305T180000\r\nDURATION:PT1H\r\nEND:VEVENT\r\n"
           "END:VCALENDAR\r\n";
}

QByteArray barcodeImageDocument()
{
    const auto code = BarcodeImage::encode(
        ZXing::BarcodeFormat::QRCode, compactFixture(u"event.jsonld"_s), false, QSize(300, 300), 10);
    return BarcodeImage::png(BarcodeImage::image(code));
}

struct Kind
{
    QByteArray data;
    ExtractorEngine::Hints hints;
    // The types of the validated result, to show the document reaches its extractor.
    QStringList types;
};

// What a caller sees of one extraction: the node tree, the raw and the
// validated result and the extractor used.
QByteArray extractOnce(ExtractorEngine &engine, const ExtractorValidator &validator, const Kind &kind)
{
    engine.setHints(kind.hints);
    engine.setData(kind.data);
    const auto raw = engine.extract();
    auto elements = JsonLdDocument::fromJson(raw);
    elements.removeIf([&validator](const QVariant &element) { return !validator.isValidElement(element); });
    return nodeTree(engine.rootDocumentNode()).toUtf8() + '\n' + engine.usedCustomExtractor().toUtf8() + '\n'
        + compact(raw) + '\n' + compact(JsonLdDocument::toJson(elements));
}

QStringList validatedTypes(const QByteArray &outcome)
{
    QStringList types;
    for (const auto &v : jsonArray(outcome.mid(outcome.lastIndexOf('\n') + 1))) {
        types.push_back(v.toObject().value("@type"_L1).toString());
    }
    return types;
}

struct Worker
{
    // Per kind, each outcome seen and how often.
    std::vector<QList<std::pair<QByteArray, int>>> outcomes;
};

/** Runs @p threads engines at once, thread t taking the kinds in turn from the t-th on. */
std::vector<Worker> runThreads(int threads, int rounds, const QList<Kind> &kinds)
{
    std::vector<Worker> workers(threads);
    std::latch start(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            ExtractorEngine engine;
            const ExtractorValidator validator;
            auto &outcomes = workers[t].outcomes;
            outcomes.resize(kinds.size());
            for (int round = 0; round < rounds; ++round) {
                for (qsizetype k = 0; k < kinds.size(); ++k) {
                    const auto i = (t + k) % kinds.size();
                    const auto outcome = extractOnce(engine, validator, kinds[i]);
                    auto &seen = outcomes[i];
                    const auto it = std::find_if(
                        seen.begin(), seen.end(), [&outcome](const auto &entry) { return entry.first == outcome; });
                    if (it == seen.end()) {
                        seen.push_back({ outcome, 1 });
                    } else {
                        ++it->second;
                    }
                }
            }
        });
    }
    for (auto &thread : pool) {
        thread.join();
    }
    return workers;
}
} // namespace

Q_DECLARE_METATYPE(Kind)

class EngineThreadsTest : public QObject
{
    Q_OBJECT

    QList<std::pair<QByteArray, Kind>> m_kinds;

    // Each kind's outcome on a lone engine in the main thread.
    QList<QByteArray> references(const QList<Kind> &kinds)
    {
        QList<QByteArray> out;
        ExtractorEngine engine;
        const ExtractorValidator validator;
        for (const auto &kind : kinds) {
            out.push_back(extractOnce(engine, validator, kind));
        }
        return out;
    }

    void compareWorkers(const std::vector<Worker> &workers, const QList<QByteArray> &expected, int rounds)
    {
        for (const auto &worker : workers) {
            for (qsizetype i = 0; i < expected.size(); ++i) {
                for (const auto &[outcome, count] : worker.outcomes[i]) {
                    if (outcome != expected[i]) {
                        qWarning("%d of %d extractions of one kind on one thread differed from the lone engine's",
                            count, rounds);
                        QCOMPARE(outcome, expected[i]);
                    }
                }
            }
        }
    }

    QList<Kind> kindsNamed(const QStringList &names) const
    {
        QList<Kind> kinds;
        for (const auto &[name, kind] : m_kinds) {
            if (names.contains(QString::fromUtf8(name))) {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }

    // The threads start on kinds no engine of this process has read yet; the lone
    // engine's outcomes come afterwards.
    void runColdStart(const QList<Kind> &kinds, int threads)
    {
        constexpr int rounds = 2;
        const auto workers = runThreads(threads, rounds, kinds);
        const auto reference = references(kinds);
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            QCOMPARE(validatedTypes(reference[i]), kinds[i].types);
        }
        compareWorkers(workers, reference, rounds);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set up before any thread starts: the search paths are process-wide.
        ExtractorRepository repository;
        repository.setAdditionalSearchPaths({ cliData + u"/extractors"_s });
        repository.reload();
        QVERIFY(repository.extractorByName(u"examplerail"));

        const auto html = [](const QByteArray &head, const QByteArray &body) -> QByteArray {
            return "<html><head><title>Booking</title>" + head + "</head><body>" + body + "</body></html>";
        };
        m_kinds = {
            { "pdf with text and a barcode image", { pdfDocument(), {}, { u"Event"_s, u"TrainReservation"_s } } },
            { "html with json-ld",
                { html("<script type=\"application/ld+json\">" + readFixture(u"flight-jsonld.json"_s) + "</script>",
                      "<p>Flight Q7XK2P</p>"),
                    {}, { u"FlightReservation"_s } } },
            { "html with microdata", { readFixture(u"hotel-microdata.html"_s), {}, { u"LodgingReservation"_s } } },
            { "e-mail with json-ld in its html part", { mailDocument(), {}, { u"FlightReservation"_s } } },
            { "icalendar", { calendarDocument(), ExtractorEngine::KeepGenericCalendarEvents, { u"Event"_s } } },
            { "json-ld", { readFixture(u"event.jsonld"_s), {}, { u"EventReservation"_s } } },
            { "text through a script extractor",
                { readFixture(u"train-confirmation.txt"_s), {}, { u"TrainReservation"_s } } },
            { "png with a barcode", { barcodeImageDocument(), {}, { u"EventReservation"_s } } },
            { "png with a railway ticket barcode",
                { BarcodeImage::png(BarcodeImage::image(aztecCode(railTicketBarcode()))), {},
                    { u"TrainReservation"_s } } },
            { "pdf with a railway ticket barcode",
                { pdfWithBarcode(aztecCode(railTicketBarcode()), "Fahrkarte"), {}, { u"TrainReservation"_s } } },
            { "wallet boarding pass",
                { walletBoardingPass(u"SER-1"_s, oneLegBoardingPass()), {}, { u"FlightReservation"_s } } },
        };
    }

    // First of all, as nothing may have used the engine before: every row runs in
    // a process of its own, started on this program with the row's tag.
    void coldStart_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("threads");

        QStringList all;
        for (const auto &entry : std::as_const(m_kinds)) {
            all.push_back(QString::fromUtf8(entry.first));
            QTest::addRow("%s, 4 threads", entry.first.constData()) << QStringList { all.back() } << 4;
        }
        QTest::newRow("every kind, 8 threads") << all << 8;
    }
    void coldStart()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, threads);

        if (qEnvironmentVariableIsSet(ColdStartVariable)) {
            runColdStart(kindsNamed(kinds), threads);
            return;
        }
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ColdStartVariable), u"1"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            QCoreApplication::applicationFilePath(), { u"coldStart:"_s + QString::fromUtf8(QTest::currentDataTag()) });
        QVERIFY(child.waitForFinished(300000));
        const auto output = child.readAll();
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            qWarning().noquote() << output;
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // the row ran, not only the set-up
        QVERIFY(output.contains("PASS   : EngineThreadsTest::coldStart("));
    }

    void oneKindOnEveryThread_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("threads");

        for (const auto &[name, kind] : std::as_const(m_kinds)) {
            for (const int threads : { 2, 4, 8 }) {
                QTest::addRow("%s, %d threads", name.constData(), threads) << kind << threads;
            }
        }
    }
    void oneKindOnEveryThread()
    {
        QFETCH(Kind, kind);
        QFETCH(int, threads);

        const auto reference = references({ kind });
        QCOMPARE(validatedTypes(reference.front()), kind.types);
        compareWorkers(runThreads(threads, Rounds, { kind }), reference, Rounds);
    }

    // Different kinds at the same time: the processors share process-wide state across kinds.
    void everyKindAtOnce_data()
    {
        QTest::addColumn<int>("threads");
        for (const int threads : { 2, 4, 8 }) {
            QTest::addRow("%d threads", threads) << threads;
        }
    }
    void everyKindAtOnce()
    {
        QFETCH(int, threads);

        QList<Kind> kinds;
        for (const auto &entry : std::as_const(m_kinds)) {
            kinds.push_back(entry.second);
        }
        const auto reference = references(kinds);
        constexpr int rounds = 4;
        compareWorkers(runThreads(threads, rounds, kinds), reference, rounds);
    }
};

QTEST_GUILESS_MAIN(EngineThreadsTest)

#include "tst_enginethreads.moc"
