/*
 * Runs generated PDF files through the PDF processor, the whole engine and the processor that
 * calls an external program, then compares the nodes and results with expected values.
 * initTestCase() has to succeed first: it registers an image processor, writes small extractor
 * scripts into a temporary directory and loads them, and the engine tests depend on those
 * extractors. Most checks come in pairs, where a _data() method fills a table and the method of
 * the same name runs once per row. The helpers at the top build the PDF input and reduce nodes and
 * JSON results to plain lists, so that a mismatch is easy to read.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/extractorrepository.h"
#include "formats/pdfdocument.h"
#include "processors/externalprocessor_p.h"
#include "processors/pdfdocumentprocessor_p.h"
#include "shared/barcodeimage.h"
#include "shared/pdfwriter.h"
#include "shared/testfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <thread>

using namespace Tavimo;
using namespace PdfWriter;
using TestSupport::writeFile;
using namespace Qt::Literals::StringLiterals;

namespace {
/** Stands in for the image processor: keeps the image, so the test sees which images became children. */
class ImageHolder : public ExtractorDocumentProcessor
{
};

// An 8-bit grey image object holding a QR code of @p text, one pixel per unit of a 84 x 84 grid.
QByteArray qrImage(const QString &text)
{
    // Size and pixels come from the same encoded code, so the dimensions given to the image object
    // match its data.
    const auto code = BarcodeImage::encode(ZXing::BarcodeFormat::QRCode, text.toUtf8(), false, QSize(84, 84));
    return grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code));
}

// Used both for drawing the code and for the expected child descriptions, so the two cannot drift
// apart. It contains no ORDER- number and therefore cannot satisfy the filter of the pdftest
// extractor by itself.
const QString qrText = u"TICKET 4711 SEAT 12A"_s;

// Object 4 is a QR code, object 5 a plain grey image of @p greyWidth x @p greyHeight.
QByteArray pdfWithImages(const QList<PageSpec> &pages, int greyWidth = 20, int greyHeight = 20)
{
    // The place in this list decides the name a page draws an image by: the first is Im1, the QR
    // code, and the second is Im2, the grey image.
    return makePdf(pages, {}, { qrImage(qrText), grayImage(greyWidth, greyHeight) });
}

// Builds the info dictionary of a PDF. An empty date leaves its key out altogether, which is how
// the rows express a missing date. The dates get a D: prefix and a Z suffix and so are UTC. The
// producer is pasted into a PDF literal string as it is, so the caller must escape parentheses in
// it.
QByteArray info(const QByteArray &producer, const QByteArray &created, const QByteArray &modified)
{
    QByteArray out = "<< /Producer (" + producer + ")";
    if (!created.isEmpty()) {
        out += " /CreationDate (D:" + created + "Z)";
    }
    if (!modified.isEmpty()) {
        out += " /ModDate (D:" + modified + "Z)";
    }
    return out + " >>";
}

// Gives count pages with identical text; the page limit tests need just the number of pages, the
// booking tests a single page with a text of their own.
QList<PageSpec> pagesWithText(int count, const QByteArray &text = "Page")
{
    QList<PageSpec> pages;
    for (int i = 0; i < count; ++i) {
        pages.push_back({ textAt(72, 720, text) });
    }
    return pages;
}

// "mimeType@location[barcode texts]" for each child of the document node.
QStringList describeChildren(const ExtractorDocumentNode &node)
{
    // Keeps the order of the children, which the expected lists rely on. Images alone get a
    // location and their codes: a QR image on the first page reads internal/qimage@0[TICKET 4711
    // SEAT 12A], an image without a decoded code ends in [], and the document text is just
    // text/plain.
    QStringList out;
    for (const auto &child : node.childNodes()) {
        auto s = child.mimeType();
        if (child.mimeType() == u"internal/qimage") {
            QStringList codes;
            for (const auto &code : child.childNodes()) {
                codes.push_back(code.content().toString());
            }
            s += u'@' + child.location().toString() + u'[' + codes.join(u',') + u']';
        }
        out.push_back(s);
    }
    return out;
}

// The document text the test extractor reacts to: a name spelled as printed and one price.
// Pages are joined without a separator, so further pages go before it.
const QByteArray bookingText = "Passenger Hans Mueller ORDER-4711 Total 42.50 EUR";

// main() returns the name in capitals and no price. A result with "Hans Mueller" or a price of
// 42.5 therefore shows that a step after the script took them from the document text. The word
// TWICE in the text makes it return two reservations. nothing() lets an extractor match without
// adding a result.
const char extractorScript[] = R"(
function main(pdf) {
    var count = pdf.text.indexOf("TWICE") >= 0 ? 2 : 1;
    var res = [];
    for (var i = 0; i < count; ++i) {
        res.push({ "@type": "EventReservation", "reservationNumber": "ORDER-4711",
                   "underName": { "@type": "Person", "name": "HANS MUELLER" },
                   "reservationFor": { "@type": "Event", "name": "Concert " + i } });
    }
    return res;
}
function nothing() { return []; }
)";

// A result without a name gives an empty string instead of being left out, so the length of the
// list is also the number of results.
QStringList names(const QJsonArray &result)
{
    QStringList out;
    for (const auto &v : result) {
        out.push_back(v.toObject().value("underName"_L1).toObject().value("name"_L1).toString());
    }
    return out;
}

// A missing price becomes -1, so an expected -1 means that the result has no totalPrice.
QList<double> prices(const QJsonArray &result)
{
    QList<double> out;
    for (const auto &v : result) {
        out.push_back(v.toObject().value("totalPrice"_L1).toDouble(-1));
    }
    return out;
}
} // namespace

// The temporary directory is a member because it is deleted with its object: the extractor files
// have to exist for the whole run, including for the external program, which gets the path as an
// argument.
class PdfDocumentProcessorTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_extractorDir;

private Q_SLOTS:
    void initTestCase()
    {
        // The factory is a temporary, yet the engines created later use this processor, so the
        // registration outlives the factory object.
        ExtractorDocumentNodeFactory().registerProcessor(std::make_unique<ImageHolder>(), u"internal/qimage");

        QVERIFY(m_extractorDir.isValid());
        writeFile(m_extractorDir.filePath(u"pdftest.js"_s), extractorScript);
        // In the raw string both backslashes reach the file, and the JSON parser reduces them to
        // the one in the pattern ORDER-\d+. With the scope Children the pattern is tried on the
        // text child of the PDF node.
        writeFile(m_extractorDir.filePath(u"pdftest.json"_s),
            R"({"mimeType": "application/pdf", "script": "pdftest.js", "function": "main",
                      "filter": [{"mimeType": "text/plain", "match": "ORDER-\\d+", "scope": "Children"}]})");
        // Picked by the sender of the enclosing document, which the external program never sees.
        for (const auto &[name, mimeType] :
            { std::pair("railpdf", "application/pdf"), std::pair("railtext", "text/plain") }) {
            // Both extractors call nothing(), so a match leaves no result; it shows up in the
            // extractor names handed to the external program, which externalProtocol() checks.
            writeFile(m_extractorDir.filePath(QLatin1String(name) + u".json"_s),
                R"({"mimeType": ")" + QByteArray(mimeType) + R"(", "script": "pdftest.js", "function": "nothing",
                          "filter": [{"mimeType": "text/plain", "match": "Example Rail", "scope": "Parent"}]})");
        }
        ExtractorRepository repository;
        repository.setAdditionalSearchPaths({ m_extractorDir.path() });
        repository.reload();
        // Ends the run here if the descriptions were not loaded. Later tests would otherwise fail
        // with empty results that hide the cause.
        QVERIFY(repository.extractorByName(u"pdftest") && repository.extractorByName(u"railpdf"));
    }

    // accepted is the answer of acceptsData(), opened tells whether the node then has a document.
    // They are separate columns because data can be accepted and still not be opened, for instance
    // when just the file name fits or there are too many pages.
    void nodeFromData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("opened");

        QTest::newRow("pdf data") << makePdf(pagesWithText(1)) << QString() << true << true;
        QTest::newRow("pdf name in capitals with other bytes is accepted but not opened")
            << QByteArray("not a document") << u"TICKET.PDF"_s << true << false;
        QTest::newRow("other data") << QByteArray("<html></html>") << u"page.html"_s << false << false;
        // This row and the next pin both sides of the page limit: 16 pages are the most that still
        // open.
        QTest::newRow("16 pages are opened") << makePdf(pagesWithText(16)) << QString() << true << true;
        QTest::newRow("17 pages are refused") << makePdf(pagesWithText(17)) << QString() << true << false;
        // The file has one real page and claims 30,000,000. The /Size entry is raised to 30000001
        // so that the claimed page count stays below the object count the file declares. The
        // replacement looks for the exact text "/Size 6"; if makePdf() wrote another number of
        // objects for one page, it would silently change nothing.
        QTest::newRow("a claim of 30,000,000 pages is refused")
            << makePdf(pagesWithText(1), {}, {}, {}, 30'000'000).replace("/Size 6", "/Size 30000001") << QString()
            << true << false;
    }
    void nodeFromData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);
        QFETCH(bool, opened);

        const PdfDocumentProcessor processor;
        QCOMPARE(processor.acceptsData(data, fileName), accepted);
        // Also called for data that acceptsData() refused: such bytes must give a node without a
        // document.
        auto node = processor.nodeFromData(data);
        // The node is made without the factory, so its processor is set by hand. The processor is
        // declared first and is thus destroyed after the node that refers to it.
        node.setProcessor(&processor);
        QCOMPARE(PdfDocumentProcessor::document(node) != nullptr, opened);
    }

    // A document passed in as a pointer stays the property of the caller. The QPointer turns null
    // when its object is deleted, so it reveals whether the engine deleted the document; in that
    // case the unique_ptr would delete it a second time.
    void borrowedDocument()
    {
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(makePdf(pagesWithText(1, bookingText))));
        QVERIFY(doc);
        const QPointer<PdfDocument> watch(doc.get());
        {
            ExtractorEngine engine;
            engine.setContent(QVariant::fromValue(doc.get()), u"application/pdf");
            QCOMPARE(names(engine.extract()), QStringList { u"Hans Mueller"_s });
        }
        // The engine has been destroyed at the end of the block above, so this covers its clean-up
        // as well as the extraction.
        QVERIFY(watch);

        // The page limit also holds for a document that is already open: the factory answers 17
        // pages with a null node.
        std::unique_ptr<PdfDocument> big(PdfDocument::fromData(makePdf(pagesWithText(17))));
        QVERIFY(big);
        QVERIFY(ExtractorDocumentNodeFactory().createNode(QVariant::fromValue(big.get()), u"application/pdf").isNull());
    }

    void contextDate_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QDateTime>("contextDate");

        // The time is fixed to noon because every date string in the table carries 120000.
        const auto utc = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc()); };
        QTest::newRow("modification time wins")
            << info("Writer", "20200101120000", "20200201120000") << utc(2020, 2, 1);
        QTest::newRow("creation time without modification time")
            << info("Writer", "20200101120000", {}) << utc(2020, 1, 1);
        // A modification date that is present but refused does not fall back on the creation date,
        // although 2020 alone would be accepted, as the row before shows.
        QTest::newRow("modified in the future gives none although created in the past")
            << info("Writer", "20200101120000", "20990101120000") << QDateTime();
        QTest::newRow("modified in 1999 gives none") << info("Writer", {}, "19990101120000") << QDateTime();
        // This row and the next two change one condition at a time: the date is dropped when both
        // dates are equal and lie before 2014, and kept when either condition fails.
        QTest::newRow("Amadeus with equal dates before 2014 gives none")
            << info("Amadeus", "20130101120000", "20130101120000") << QDateTime();
        QTest::newRow("Amadeus with equal dates from 2014 on is kept")
            << info("Amadeus", "20150101120000", "20150101120000") << utc(2015, 1, 1);
        QTest::newRow("Amadeus with different dates before 2014 is kept")
            << info("Amadeus", "20130101120000", "20130201120000") << utc(2013, 2, 1);
        // The date is an ordinary one in the past, so the producer must be the reason for dropping
        // it. The backslashes escape the parentheses inside the PDF string.
        QTest::newRow("fixed-date producer on its fixed date gives none")
            << info("PDFsharp 1.32.2602-g \\(www.pdfsharp.net\\)", "20190502120000", {}) << QDateTime();
        QTest::newRow("no dates") << info("Writer", {}, {}) << QDateTime();
    }
    void contextDate()
    {
        // Hides the info() helper in this method; it holds the finished dictionary, and an empty
        // result is compared as a default QDateTime.
        QFETCH(QByteArray, info);
        QFETCH(QDateTime, contextDate);

        const auto node = ExtractorDocumentNodeFactory().createNode(makePdf(pagesWithText(1), info));
        QCOMPARE(node.mimeType(), u"application/pdf"_s);
        QCOMPARE(node.contextDateTime(), contextDate);
    }

    void children_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("scanFullPages");
        QTest::addColumn<QStringList>("children");

        const auto qr = drawImage("Im1", 100, 100);
        // The placeholder takes the page number, which counts from 0: arg(1) is the second page.
        const QString barcodeChild = u"internal/qimage@%1["_s + qrText + u']';
        QTest::newRow("barcode drawn twice on a page gives one child")
            << pdfWithImages({ { qr + drawImage("Im1", 100, 100, 300, 300) + textAt(72, 720, "Ticket") } }) << false
            << QStringList { barcodeChild.arg(0), u"text/plain"_s };
        QTest::newRow("same barcode on the next page gives another child") << pdfWithImages(
            { { qr }, { qr } }) << false << QStringList { barcodeChild.arg(0), barcodeChild.arg(1), u"text/plain"_s };
        QTest::newRow("image too small for a barcode is skipped")
            << pdfWithImages({ { drawImage("Im2", 10, 10) + textAt(72, 720, "Ticket") } }) << false
            << QStringList { u"text/plain"_s };

        // The image covers 595 x 842 points, an A4 page, from the corner. Its 600 x 800 pixels are
        // far more than the 20 x 20 of the skipped image, so smallness does not explain its
        // absence in the next row.
        const auto scan = pdfWithImages({ { drawImage("Im2", 595, 842, 0, 0) } }, 600, 800);
        QTest::newRow("scanned page without the hint gives no image")
            << scan << false << QStringList { u"text/plain"_s };
        QTest::newRow("scanned page with the hint gives the page image")
            << scan << true << QStringList { u"internal/qimage@0[]"_s, u"text/plain"_s };
        QTest::newRow("page image with text is no scanned page")
            << pdfWithImages({ { drawImage("Im2", 595, 842, 0, 0) + textAt(72, 720, "Ticket") } }, 600, 800) << true
            << QStringList { u"text/plain"_s };
    }
    void children()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(bool, scanFullPages);
        QFETCH(QStringList, children);

        ExtractorEngine engine;
        if (scanFullPages) {
            engine.setHints(ExtractorEngine::ScanFullPageImages);
        }
        engine.setData(pdf);
        // The result is not looked at; the call is there for the child nodes it leaves under the
        // root.
        engine.extract();
        const auto root = engine.rootDocumentNode();
        QCOMPARE(root.mimeType(), u"application/pdf"_s);
        QCOMPARE(describeChildren(root), children);

        // Opens the same bytes a second time to check that the last child holds the text of the
        // whole document. back() is valid because the comparison above returns on a mismatch and
        // each expected list ends with the text node.
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pdf));
        QCOMPARE(root.childNodes().back().content().toString(), doc->text());
    }

    // The first four rows combine one or two results with one or two pages. The name is refined in
    // all four; the price is missing just where two results meet two pages.
    void afterExtractors_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("prices");

        const QStringList refined { u"Hans Mueller"_s };
        const QStringList refinedTwice { u"Hans Mueller"_s, u"Hans Mueller"_s };
        QTest::newRow("one result on one page: name refined, price filled")
            << makePdf(pagesWithText(1, bookingText)) << refined << QList<double> { 42.5 };
        // The joined text starts with "TermsPassenger Hans Mueller". The missing separator spoils
        // the word Passenger, while name, order number and price stay intact.
        QTest::newRow("one result on two pages: name refined, price filled")
            << makePdf({ { textAt(72, 720, "Terms") }, { textAt(72, 720, bookingText) } }) << refined
            << QList<double> { 42.5 };
        QTest::newRow("two results on one page: names refined, prices filled")
            << makePdf(pagesWithText(1, bookingText + " TWICE")) << refinedTwice << QList<double> { 42.5, 42.5 };
        QTest::newRow("two results on two pages: names refined, no price")
            << makePdf({ { textAt(72, 720, "TWICE") }, { textAt(72, 720, bookingText) } }) << refinedTwice
            << QList<double> { -1, -1 };
        QTest::newRow("no result without the booking text")
            << makePdf(pagesWithText(1)) << QStringList() << QList<double>();
    }
    void afterExtractors()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, prices);

        ExtractorEngine engine;
        engine.setData(pdf);
        const auto result = engine.extract();
        // The leading :: is needed because the fetched variables names and prices hide the helper
        // functions.
        QCOMPARE(::names(result), names);
        QCOMPARE(::prices(result), prices);
    }

    // Pages after the document's work budget is spent give no image and no
    // text; what the pages before gave is extracted as usual.
    void pagesAfterBudget()
    {
        // More operators than a page may run, drawn by each of four pages.
        QByteArray lineWidths;
        // Setting the line width paints nothing, so the operators cost work without adding text or
        // images. At 4 bytes each they make 4,400,000 bytes, which compression keeps small in the
        // file.
        for (int i = 0; i < 1'100'000; ++i) {
            lineWidths += "0 w\n";
        }
        // zlib data without the length qCompress puts before it.
        const auto busy = stream(
            "/Type /XObject /Subtype /Form /BBox [0 0 595 842] /Filter /FlateDecode", qCompress(lineWidths).mid(4));
        // Im2 is the busy form here, the second object in the list below, and not a grey image.
        // The first page draws it after its barcode and text, so these are already found when the
        // work piles up.
        const QByteArray drawBusy = "/Im2 Do\n";
        const auto pdf = makePdf(
            { { drawImage("Im1", 100, 100) + textAt(72, 720, bookingText) + drawBusy }, { drawBusy }, { drawBusy },
                { drawBusy }, { drawImage("Im1", 100, 100, 300, 300) + textAt(72, 600, "Late page") } },
            {}, { qrImage(qrText), busy });

        ExtractorEngine engine;
        engine.setData(pdf, u"ticket.pdf"_s);
        // ignoreMessage() also fails the test if the warning does not come, so it has to be set
        // before extract() and checks the message as well.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^PDF document exceeds the work budget, rest of the document skipped: 4"_s));
        const auto result = engine.extract();
        QCOMPARE(::names(result), QStringList { u"Hans Mueller"_s });
        QCOMPARE(::prices(result), QList<double> { 42.5 });
        const auto root = engine.rootDocumentNode();
        // The outer parentheses keep the commas inside the braces from splitting the macro
        // arguments. The barcode and text of the fifth page must be absent.
        QCOMPARE(describeChildren(root), (QStringList { u"internal/qimage@0["_s + qrText + u']', u"text/plain"_s }));
        QCOMPARE(root.childNodes().back().content().toString(), QString::fromLatin1(bookingText));
    }

    // Engines on other threads extract the same PDF file as one alone does.
    void threads()
    {
        const auto pdf = pdfWithImages({ { drawImage("Im1", 100, 100) + textAt(72, 720, bookingText) },
            { drawImage("Im1", 100, 100, 300, 300) + textAt(72, 720, "Page two") } });
        // Each call makes its own engine; the threads share just the constant PDF bytes.
        const auto extract = [&pdf]() {
            ExtractorEngine engine;
            engine.setData(pdf);
            const auto result = engine.extract();
            return std::pair(describeChildren(engine.rootDocumentNode()), result);
        };
        const auto expected = extract();
        QCOMPARE(expected.first.size(), 3);
        QCOMPARE(::names(expected.second), QStringList { u"Hans Mueller"_s });

        constexpr int threadCount = 4;
        constexpr int rounds = 10;
        // Has its full size before the first thread starts, and each thread appends to its own
        // element, so no lock is needed.
        std::vector<std::vector<std::pair<QStringList, QJsonArray>>> results(threadCount);
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            // t is captured by value because the loop goes on changing it. The other references
            // stay valid since the threads are joined before the method ends. Results are compared
            // later, as a failing QCOMPARE in here would leave just the lambda.
            threads.emplace_back([&, t]() {
                for (int i = 0; i < rounds; ++i) {
                    results[t].push_back(extract());
                }
            });
        }
        // All threads must be joined before the first comparison: a failing QCOMPARE returns from
        // the method, and destroying a joinable std::thread terminates the program.
        for (auto &thread : threads) {
            thread.join();
        }
        for (const auto &perThread : results) {
            QCOMPARE(perThread.size(), std::size_t(rounds));
            for (const auto &result : perThread) {
                QCOMPARE(result.first, expected.first);
                QCOMPARE(result.second, expected.second);
            }
        }
    }

    void externalProgram()
    {
        ExtractorEngine engine;
        // With a separate process the root node keeps the raw bytes instead of an opened document,
        // though its type is already known. The result must equal that of the same page extracted
        // within the process.
        engine.setUseSeparateProcess(true);
        engine.setData(makePdf(pagesWithText(1, bookingText)));
        QCOMPARE(engine.rootDocumentNode().mimeType(), u"application/pdf"_s);
        QCOMPARE(engine.rootDocumentNode().content().metaType(), QMetaType::fromType<QByteArray>());
        const auto result = engine.extract();
        QCOMPARE(::names(result), QStringList { u"Hans Mueller"_s });
        QCOMPARE(::prices(result), QList<double> { 42.5 });
    }

    void externalProtocol_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("resultCount");

        QTest::newRow("an array is the result") << QByteArray(R"([{"@type": "Event", "name": "Concert"}])") << 1;
        // The object itself is well formed; it is refused because the output has to be an array.
        QTest::newRow("an object instead of an array adds nothing")
            << QByteArray(R"({"@type": "Event", "name": "Concert"})") << 0;
        QTest::newRow("no output adds nothing") << QByteArray() << 0;
    }
    void externalProtocol()
    {
        QFETCH(QByteArray, output);
        QFETCH(int, resultCount);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(u"output"_s), output);
        writeFile(dir.filePath(u"tavimo-extractor"_s),
            "#!/bin/sh\ncd '" + dir.path().toUtf8() + "'\nprintf '%s\\n' \"$@\" > args\ncat > input\ncat output\n",
            true);

        const ExternalProcessor processor(dir.path());
        QCOMPARE(processor.programPath(), QFileInfo(dir.filePath(u"tavimo-extractor"_s)).canonicalFilePath());
        const auto pdf = makePdf(pagesWithText(1, bookingText));
        QVERIFY(processor.acceptsData(pdf, {}));
        ExtractorEngine engine;
        auto node = processor.nodeFromData(pdf);
        node.setProcessor(&processor);
        QCOMPARE(node.mimeType(), u"application/pdf"_s);
        node.setContextDateTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone::utc()));
        // The parent text contains "Example Rail", which the filters with the scope Parent look
        // for.
        const auto sender = engine.documentNodeFactory()->createNode(QVariant(u"Sender Example Rail"_s), u"text/plain");
        node.setParent(sender);

        // Called directly, so nothing but the external program can add to the result.
        processor.beforeExtractors(node, &engine);
        QCOMPARE(node.result().size(), resultCount);
        QCOMPARE(node.mimeType(), u"application/pdf"_s);

        QFile args(dir.filePath(u"args"_s));
        QVERIFY(args.open(QFile::ReadOnly));
        auto actualArgs = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Guards the access to element 3 below. The newline after the last argument would give an
        // empty piece, which the split drops.
        QCOMPARE(actualArgs.size(), 7);
        // the order of the extractors carries no meaning
        auto extractorNames = actualArgs[3].split(u';');
        extractorNames.sort();
        actualArgs[3] = extractorNames.join(u';');
        // pdftest is not named although the page contains ORDER-4711, because its filter asks for
        // a text child and this node has none. railtext is named although its type is text/plain
        // and the node is a PDF.
        const QStringList expectedArgs { u"--context-date"_s, u"2021-03-04T05:06:07+00:00"_s, u"--extractors"_s,
            u"railpdf;railtext"_s, u"--no-validation"_s, u"--additional-search-path"_s, m_extractorDir.path() };
        QCOMPARE(actualArgs, expectedArgs);
        QFile input(dir.filePath(u"input"_s));
        QVERIFY(input.open(QFile::ReadOnly));
        QCOMPARE(input.readAll(), pdf);
    }

    void missingProgram()
    {
        QTemporaryDir dir;
        // Expected while the processor is constructed, so it must be announced before that; the
        // warning further down belongs to the attempt to start the program.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"Cannot find external extractor:"_s));
        const ExternalProcessor processor(dir.path());
        QVERIFY(processor.programPath().isEmpty());

        ExtractorEngine engine;
        auto node = processor.nodeFromData(makePdf(pagesWithText(1, bookingText)));
        node.setProcessor(&processor);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^could not start external extractor"_s));
        processor.beforeExtractors(node, &engine);
        QVERIFY(node.result().isEmpty());
    }
};

// Needs no window system. The moc output has to be included below because the class with Q_OBJECT
// is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(PdfDocumentProcessorTest)

#include "tst_pdfdocumentprocessor.moc"
