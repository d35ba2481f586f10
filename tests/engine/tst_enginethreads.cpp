// Applications that read many documents run one engine per thread: every
// engine must give, on every thread and at any time, the result a lone engine
// gives. Run under ThreadSanitizer to see the races that do not (yet) change
// a result.

#include "shared/barcodeimage.h"
#include "shared/json.h"
#include "shared/nodetree.h"
#include "shared/pdfwriter.h"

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
#include <QTest>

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
    int differences = 0;
    QByteArray firstDifference;
    QByteArray expected;
};

/** Runs @p threads engines at once, thread t taking the kinds in turn from the t-th on. */
std::vector<Worker> runThreads(int threads, int rounds, const QList<Kind> &kinds, const QList<QByteArray> &expected)
{
    std::vector<Worker> workers(threads);
    std::latch start(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            ExtractorEngine engine;
            const ExtractorValidator validator;
            auto &worker = workers[t];
            for (int round = 0; round < rounds; ++round) {
                for (qsizetype k = 0; k < kinds.size(); ++k) {
                    const auto i = (t + k) % kinds.size();
                    const auto outcome = extractOnce(engine, validator, kinds[i]);
                    if (outcome != expected[i] && worker.differences++ == 0) {
                        worker.firstDifference = outcome;
                        worker.expected = expected[i];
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

    void compareWorkers(const std::vector<Worker> &workers, int extractions)
    {
        for (const auto &worker : workers) {
            if (worker.differences > 0) {
                qWarning("%d of %d extractions on one thread differed from the lone engine's", worker.differences,
                    extractions);
                QCOMPARE(worker.firstDifference, worker.expected);
            }
        }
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
        };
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
        compareWorkers(runThreads(threads, Rounds, { kind }, reference), Rounds);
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
        compareWorkers(runThreads(threads, rounds, kinds, reference), rounds * int(kinds.size()));
    }
};

QTEST_GUILESS_MAIN(EngineThreadsTest)

#include "tst_enginethreads.moc"
