/*
 * Checks PDF reading on small documents that the tests write themselves: text, page geometry,
 * links, images, vector pictures, barcode candidates and metadata, and also damaged or oversized
 * input. The helpers at the top build the bytes and open them, and MessageCatcher records the log
 * so that a test can count warnings. Slots ending in _data fill a table, and Qt Test runs the slot
 * of the same name once per row. Positions passed to the page queries are fractions of the
 * displayed page, measured from its top left corner, while the content streams use PDF points from
 * the bottom left. Documents belong to their test, but the settings object of poppler is global to
 * the process and outlives them.
 */
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfdocument.h"
#include "formats/pdfimage.h"
#include "formats/pdflink.h"
#include "formats/pdfpage.h"
#include "formats/popplerglobalparams.h"
#include "shared/pdfwriter.h"

#include <GlobalParams.h>

#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <zlib.h>

#include <memory>

using namespace Tavimo;
using namespace Qt::StringLiterals;
using namespace PdfWriter;

namespace {

QByteArray onePage(const QByteArray &text = "Hello World")
{
    return makePdf({ { textAt(72, 720, text) } });
}

// The document is opened without a parent, so the returned pointer alone owns it. It is null for
// rejected data, which several tests expect.
std::unique_ptr<PdfDocument> openPdf(const QByteArray &data)
{
    return std::unique_ptr<PdfDocument>(PdfDocument::fromData(data));
}

// zlib data (PDF's FlateDecode) of @p prefix followed by @p padding spaces,
// deflated without holding the whole inflated data.
QByteArray deflated(const QByteArray &prefix, qint64 padding = 0)
{
    // The zeroed structure matters: deflateInit() reads the allocator fields, and null there
    // selects zlib's own functions.
    z_stream z {};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray out;
    // One block of 1 MiB is fed again and again, so 256 MiB of padding cost no more memory than
    // this block, the small output buffer and the compressed result.
    const QByteArray spaces(1 << 20, ' ');
    char buffer[1 << 16];
    const auto feed = [&](const QByteArray &in, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        // Calls deflate() until it leaves room in the buffer. A full buffer means that more output
        // may be waiting, so the input may not be replaced yet. What each round wrote is the
        // buffer size less the room that is left.
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof(buffer);
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof(buffer) - z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(prefix, Z_NO_FLUSH);
    // The last round feeds only what remains. A padding of 1.5 MiB takes one full block and one
    // half block, after which the counter is negative and the loop ends.
    for (; padding > 0; padding -= spaces.size()) {
        feed(padding >= spaces.size() ? spaces : spaces.left(padding), Z_NO_FLUSH);
    }
    // Writes out what zlib still holds back and the end of the stream. It has to come before
    // deflateEnd(), which discards pending output.
    feed({}, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// Pages whose content is their own stream (@p pages) followed by stream
// object 4 (@p sharedContent), listed @p times. Object 5 is image Im1.
QByteArray sharedContentPdf(const QByteArray &sharedContent, int times, const QList<PageSpec> &pages = { {} })
{
    // An object's number is its index in this list plus one: the catalog is 1, the page tree 2,
    // the font 3, the shared stream 4 and the image 5. The page tree stays empty for now, because
    // the numbers of its pages are not known yet.
    QList<QByteArray> objects { "<< /Type /Catalog /Pages 2 0 R >>", {},
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", sharedContent, grayImage(2, 2) };
    QByteArray kids;
    for (const auto &page : pages) {
        // Two objects follow for each page, first the page and then its own stream. With five
        // objects in the list the first page becomes 6 and its stream 7, the second page 8 and 9.
        // Pushing them in another order would break the references.
        const auto pageObject = QByteArray::number(objects.size() + 1);
        kids += pageObject + " 0 R ";
        QByteArray contents = QByteArray::number(objects.size() + 2) + " 0 R";
        // Lists the same stream again and again. The file holds it once, but a reader has to work
        // through it each time, after the page's own content.
        for (int i = 0; i < times; ++i) {
            contents += " 4 0 R";
        }
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents [" + contents
            + "] /Resources << /Font << /F1 3 0 R >> /XObject << /Im1 5 0 R >> >> " + page.extra + " >>");
        objects.push_back(stream({}, page.content));
    }
    // Fills the place kept for object 2, now that the list of pages is complete.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    return document(objects);
}

// Pages numbered by their text ("P0", "P1", ...) and then @p last.
QList<PageSpec> numberedPages(int count, const PageSpec &last = {})
{
    QList<PageSpec> pages;
    for (int i = 0; i < count; ++i) {
        pages.push_back({ textAt(72, 720, "P" + QByteArray::number(i)) });
    }
    // A last page without content is not added, so the default argument gives exactly the given
    // count. With a count of 5 and a last page there are six pages, the numbered ones being P0 to
    // P4.
    if (!last.content.isEmpty()) {
        pages.push_back(last);
    }
    return pages;
}

// @p count black squares in a row, as one path each.
QByteArray squares(int count, const QByteArray &fill = "0 g", bool ownState = false)
{
    // Square number i starts at x = 100 + 2 * i and is 1 point wide, which leaves a gap of 1 point
    // to the next. Sixty squares thus reach from 100 to 219. With ownState each is enclosed in a
    // save and restore of the graphics state.
    QByteArray out = fill + "\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray path = QByteArray::number(100 + 2 * i) + " 400 1 1 re f\n";
        out += ownState ? "q " + path + "Q\n" : path;
    }
    return out;
}

// Records the messages logged during its lifetime and puts the previous handler back at its end.
// The list is static because a message handler is a plain function without an object. Use one at a
// time: a second one would clear what the first has collected.
struct MessageCatcher
{
    MessageCatcher()
    {
        // Emptied before the handler is installed, so that messages from an earlier test or row
        // are not counted.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageCatcher::handle);
    }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    static int count(QtMsgType type, const QString &prefix)
    {
        // An empty prefix matches every message of the given type. Tests use that to check that
        // the warning they expect was also the only one.
        return int(std::count_if(s_messages.begin(), s_messages.end(),
            [&](const auto &m) { return m.first == type && m.second.startsWith(prefix); }));
    }
    // Keeps the message and does not pass it on, so nothing logged in the meantime reaches the
    // test output.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &msg)
    {
        s_messages.push_back({ type, msg });
    }

    static inline QList<std::pair<QtMsgType, QString>> s_messages;
    QtMessageHandler m_previous;
};

} // namespace

// Rows build their own file in memory and open it anew. A setting left behind on a document
// therefore cannot affect another test.
class PdfDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maybePdf_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("result");
        // Only the first four bytes decide, without a look at the version or the rest. The
        // signature has to stand at the very start: the row with a leading space is turned down.
        QTest::newRow("pdf header") << QByteArray("%PDF-1.7\n") << true;
        QTest::newRow("four bytes suffice") << QByteArray("%PDF") << true;
        QTest::newRow("leading space is no pdf") << QByteArray(" %PDF-1.4") << false;
        QTest::newRow("other data") << QByteArray("<html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void maybePdf()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, result);
        QCOMPARE(PdfDocument::maybePdf(data), result);
    }

    void open_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("text");

        QTest::newRow("one page with text") << onePage() << 1 << u"Hello World"_s;
        QTest::newRow("pages concatenate without separator")
            << makePdf({ { textAt(72, 720, "First") }, { textAt(72, 720, "Second") }, { textAt(72, 720, "Third") } })
            << 3 << u"FirstSecondThird"_s;
        QTest::newRow("empty page") << makePdf({ { QByteArray() } }) << 1 << QString();
        // The second text sits at y = 900, above the top edge of a page that is about 842 points
        // high.
        QTest::newRow("text outside the crop box is left out")
            << makePdf({ { textAt(72, 720, "Inside") + textAt(72, 900, "Outside") } }) << 1 << u"Inside"_s;
        // poppler distrusts the whole page tree then; what matters is that
        // no page list of that size is made.
        QTest::newRow("page count beyond the page tree gives no pages")
            << makePdf({ { textAt(72, 720, "Only") } }, {}, {}, {}, 2000000000) << 0 << QString();
    }
    void open()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, pageCount);
        QFETCH(QString, text);

        const auto doc = openPdf(data);
        QVERIFY(doc);
        QCOMPARE(doc->pageCount(), pageCount);
        // The list made for scripts must have as many entries as the page count says, including
        // none for the document whose page tree is distrusted.
        QCOMPARE(doc->pagesVariant().size(), pageCount);
        QCOMPARE(doc->fileSize(), data.size());
        QCOMPARE(doc->text(), text);
        // Reads the text once more by property name, the way code sees it that knows only the
        // meta-object.
        QCOMPARE(doc->property("text").toString(), text);
    }

    void invalid_data()
    {
        QTest::addColumn<QByteArray>("data");
        const auto valid = onePage();
        QTest::newRow("garbage") << QByteArray("this is no PDF document at all, just some text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << QByteArray("%PDF-1.4\n");
        // The length is given because the data contains a NUL byte, at which the constructor would
        // stop otherwise.
        QTest::newRow("header and binary noise") << QByteArray("%PDF-1.4\n\x00\xff\x13\x37 obj << /Type", 26);
        // The entry goes into the trailer and names the standard security handler with made-up
        // check values. Opening without a password has to fail like any other unusable file.
        QTest::newRow("encrypted with a password") << makePdf({ { textAt(72, 720, "Secret") } }, {}, {},
            " /Encrypt << /Filter /Standard /V 1 /R 2 /O <" + QByteArray(64, 'a') + "> /U <" + QByteArray(64, 'b')
                + "> /P -4 >> /ID [<0123456789abcdef0123456789abcdef> <0123456789abcdef0123456789abcdef>]");
    }
    void invalid()
    {
        QFETCH(QByteArray, data);
        MessageCatcher catcher;
        const auto doc = openPdf(data);
        QVERIFY(!doc);
        // Exactly one warning with this text and exactly one warning at all. Together they make
        // sure that the failure is reported, reported once, and that messages of the PDF library
        // do not appear as warnings beside it.
        QCOMPARE(catcher.count(QtWarningMsg, u"Got invalid PDF document!"_s), 1);
        QCOMPARE(catcher.count(QtWarningMsg, QString()), 1);
    }

    // Damaged files are either repaired or rejected, never a crash.
    void damaged_data()
    {
        QTest::addColumn<QByteArray>("data");
        const auto valid
            = makePdf({ { textAt(72, 720, "First") + drawImage("Im1", 100, 100) }, { textAt(72, 720, "Second") } }, {},
                { grayImage(4, 4), grayImage(2, 2) });
        for (const int percent : { 10, 30, 50, 70, 90, 99 }) {
            // Multiplied before it is divided, as percent / 100 alone would be 0 in integer
            // arithmetic.
            QTest::addRow("truncated at %d%%", percent) << valid.left(valid.size() * percent / 100);
        }
        QByteArray badXref = valid;
        // The new offset has as many digits as the old one. The rest of the file keeps its
        // position, and just this entry points past the end.
        badXref.replace("0000000009 00000 n", "0000099999 00000 n");
        QTest::newRow("xref offset beyond the end") << badXref;
        QByteArray badLength = valid;
        // The new number has three digits more, so what follows moves by three bytes for each
        // replacement and no longer sits where the cross-reference table says.
        badLength.replace("/Length 16", "/Length 99999");
        QTest::newRow("stream length beyond the end") << badLength;
        // Two billion columns in four rows are eight billion pixels, more than 32 bits can count,
        // while the stream holds only the few bytes of the small image.
        QTest::newRow("huge image size") << makePdf({ { drawImage("Im1", 100, 100) } }, {},
            { grayImage(4, 4).replace("/Width 4", "/Width 2000000000"), grayImage(2, 2) });
        // The scale factor has thirty zeros and fits no integer type. The squares are drawn under
        // the same transform, so that vector pictures meet it as well as the image.
        QTest::newRow("image drawn at an absurd scale")
            << makePdf({ { "1000000000000000000000000000000 0 0 1000000000000000000000000000000 0 0 cm /Im1 Do\n"
                           + squares(60) } },
                   {}, { grayImage(2, 2), grayImage(1, 1) });
        QTest::newRow("absurd page size")
            << makePdf({ { textAt(72, 720, "Big"), "/MediaBox [0 0 1000000000000000000000000000000 -5]" } });
        QTest::newRow("no catalog") << QByteArray(
            "%PDF-1.4\n1 0 obj\n<< /Foo 1 >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
        // The image promises 100 by 100 bytes and delivers two. The text after it is there to be
        // read past the gap.
        QTest::newRow("inline image with short data")
            << makePdf({ { "BI /W 100 /H 100 /CS /G /BPC 8 ID \x01\x02 EI\n" + textAt(72, 720, "After") } });
    }
    void damaged()
    {
        QFETCH(QByteArray, data);
        MessageCatcher catcher;
        const auto doc = openPdf(data);
        // Either outcome is accepted. A rejected file must give its one warning, and a file that
        // opens has to withstand each query in the loop below.
        if (!doc) {
            QCOMPARE(catcher.count(QtWarningMsg, u"Got invalid PDF document!"_s), 1);
            return;
        }
        for (int i = 0; i < doc->pageCount(); ++i) {
            const auto page = doc->page(i);
            page.text();
            // The sizes must not turn negative, even for the page box with a lower edge above its
            // upper one or for an absurd scale that exceeds the range of int.
            QVERIFY(page.width() >= 0 && page.height() >= 0);
            for (int j = 0; j < page.imageCount(); ++j) {
                const auto image = page.image(j);
                image.image();
                QVERIFY(image.width() >= 0 && image.height() >= 0);
                PdfBarcodeUtil::maybeBarcode(image, BarcodeDecoder::AnyBarcode);
            }
            page.linksVariant();
            page.textInRect(0, 0, 1, 1);
        }
        doc->creationTime();
        doc->title();
    }

    void pageSize_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Sizes are whole millimetres with the fraction cut off. 595 points are 595 / 72 * 25.4 =
        // 209.9 mm and give 209. The crop box of 288 by 144 points is 101.6 by 50.8 mm and gives
        // 101 and 50.
        QTest::newRow("A4 portrait") << QByteArray() << 209 << 297;
        QTest::newRow("turned by 90 degrees") << QByteArray("/Rotate 90") << 297 << 209;
        QTest::newRow("turned by 270 degrees") << QByteArray("/Rotate 270") << 297 << 209;
        QTest::newRow("crop box decides") << QByteArray("/CropBox [0 0 288 144]") << 101 << 50;
    }
    void pageSize()
    {
        QFETCH(QByteArray, extra);
        QFETCH(int, width);
        QFETCH(int, height);
        const auto doc = openPdf(makePdf({ { textAt(72, 72, "x"), extra } }));
        QVERIFY(doc);
        QCOMPARE(doc->page(0).width(), width);
        QCOMPARE(doc->page(0).height(), height);
    }

    void pageOutOfRange()
    {
        const auto doc = openPdf(onePage());
        QVERIFY(doc);
        // An index past the end or below zero gives an empty page, and on a real page an empty
        // link. Callers may therefore query the result without checking the index first.
        QCOMPARE(doc->page(1).text(), QString());
        QCOMPARE(doc->page(-1).imageCount(), 0);
        QCOMPARE(doc->page(0).link(3).url(), QString());
    }

    void textInRect_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QList<double>>("rect");
        QTest::addColumn<QString>("text");
        const QByteArray content = textAt(72, 780, "TopLeft") + textAt(400, 780, "TopRight") + textAt(72, 60, "Bottom");
        // Rectangles are left, top, right and bottom. On a page of 595 by 842 points "TopRight"
        // starts at 400 / 595 = 0.67 from the left, and "Bottom" at 1 - 60 / 842 = 0.93 from the
        // top. Several texts come with a space or line feed between them, a single one without a
        // trailing line feed.
        QTest::newRow("whole page") << QByteArray() << QList<double> { 0, 0, 1, 1 } << u"TopLeft TopRight\nBottom\n"_s;
        QTest::newRow("top left quarter") << QByteArray() << QList<double> { 0, 0, 0.5, 0.5 } << u"TopLeft"_s;
        QTest::newRow("top right quarter") << QByteArray() << QList<double> { 0.5, 0, 1, 0.5 } << u"TopRight"_s;
        QTest::newRow("bottom half") << QByteArray() << QList<double> { 0, 0.5, 1, 1 } << u"Bottom"_s;
        QTest::newRow("page turned by 180 degrees is not supported")
            << QByteArray("/Rotate 180") << QList<double> { 0, 0, 1, 1 } << QString();
    }
    void textInRect()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QList<double>, rect);
        QFETCH(QString, text);
        const QByteArray content = textAt(72, 780, "TopLeft") + textAt(400, 780, "TopRight") + textAt(72, 60, "Bottom");
        const auto doc = openPdf(makePdf({ { content, extra } }));
        QVERIFY(doc);
        if (extra.contains("180")) {
            // Announces the expected warning. It also makes the test fail if the warning does not
            // come, so the row checks both the empty result and the message.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Unsupported page rotation! 180"_s));
        }
        QCOMPARE(doc->page(0).textInRect(rect[0], rect[1], rect[2], rect[3]), text);
    }

    // Crop boxes that do not start at (0, 0), upright and turned: text, text
    // and images in a rectangle, and links all measure from the displayed top
    // left corner of the crop box.
    void cropBox_data()
    {
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<int>("rotation");
        for (const int rotation : { 0, 90 }) {
            // Four origins for each of two rotations make eight rows. A mistake in one direction
            // shows up in the rows where only x or only y is moved.
            for (const QPointF origin : { QPointF(0, 0), QPointF(50, 0), QPointF(0, 400), QPointF(50, 400) }) {
                QTest::addRow("origin %d,%d turned by %d", int(origin.x()), int(origin.y()), rotation)
                    << origin << rotation;
            }
        }
    }
    void cropBox()
    {
        QFETCH(QPointF, origin);
        QFETCH(int, rotation);
        // The crop box is always 300 by 400 points, and just its position varies. The same
        // fractions are hence expected for all origins of one rotation.
        const double x1 = origin.x(), y1 = origin.y(), w = 300, h = 400;
        const double x2 = x1 + w, y2 = y1 + h;
        // Where a point of the page shows, in fractions of the displayed crop box.
        const auto shown = [&](double x, double y) {
            // PDF counts y upwards, so the upright case measures down from the upper edge. Turned
            // by 90 degrees clockwise, the lower left corner of the box shows at the top left, and
            // x and y change roles. The text anchor, 20 points right of the left edge and 40 below
            // the top, shows at (0.07, 0.1) upright and at (0.9, 0.07) turned.
            return rotation == 90 ? QPointF((y - y1) / h, (x - x1) / w) : QPointF((x - x1) / w, (y2 - y) / h);
        };
        // The quarter of the displayed crop box that holds @p p, and the opposite one.
        const auto quarter = [](QPointF p, bool opposite = false) {
            // The comparison with "opposite" flips the choice on both axes. A point at (0.07, 0.1)
            // has the quarter at (0, 0) and as the opposite one the quarter at (0.5, 0.5).
            const double left = (p.x() < 0.5) != opposite ? 0 : 0.5;
            const double top = (p.y() < 0.5) != opposite ? 0 : 0.5;
            return QRectF(left, top, 0.5, 0.5);
        };

        const QPointF textAnchor(x1 + 20, y2 - 40);
        // With its 60 points in both directions the image stays inside one quarter of the display.
        // Upright it covers 0.67 to 0.87 across and 0.73 to 0.88 down, so the opposite quarter
        // must be empty.
        const QPointF imageOrigin(x1 + 200, y1 + 50);
        // These are PDF coordinates, in which the edge that QRectF calls top has the smaller y and
        // is the lower one. Written out as left, top, right and bottom they give the order which
        // the /Rect entry needs.
        const QRectF linkRect(QPointF(x1 + 10, y1 + 10), QPointF(x1 + 110, y1 + 30));
        const auto n = [](double v) { return QByteArray::number(v); };
        // The second text lies 10 points above the crop box. It must be missing from each text
        // query below.
        const QByteArray content = textAt(int(textAnchor.x()), int(textAnchor.y()), "Corner")
            + textAt(int(x1 + 20), int(y2 + 10), "Outside")
            + drawImage("Im1", 60, 60, imageOrigin.x(), imageOrigin.y());
        const QByteArray extra = "/CropBox [" + n(x1) + " " + n(y1) + " " + n(x2) + " " + n(y2) + "] /Rotate "
            + n(rotation) + " /Annots [<< /Type /Annot /Subtype /Link /Rect [" + n(linkRect.left()) + " "
            + n(linkRect.top()) + " " + n(linkRect.right()) + " " + n(linkRect.bottom())
            + "] /A << /S /URI /URI (https://example.com/crop) >> >>]";
        const auto doc = openPdf(makePdf({ { content, extra } }, {}, { grayImage(2, 2), grayImage(1, 1) }));
        QVERIFY(doc);
        const auto page = doc->page(0);

        QCOMPARE(page.text(), u"Corner"_s);
        QCOMPARE(page.textInRect(0, 0, 1, 1), u"Corner"_s);
        const auto textQuarter = quarter(shown(textAnchor.x(), textAnchor.y()));
        QCOMPARE(page.textInRect(textQuarter.left(), textQuarter.top(), textQuarter.right(), textQuarter.bottom()),
            u"Corner"_s);
        const auto noText = quarter(shown(textAnchor.x(), textAnchor.y()), true);
        QCOMPARE(page.textInRect(noText.left(), noText.top(), noText.right(), noText.bottom()), QString());

        QCOMPARE(page.imagesInRect(0, 0, 1, 1).size(), 1);
        const auto imageQuarter = quarter(shown(imageOrigin.x(), imageOrigin.y()));
        QCOMPARE(page.imagesInRect(imageQuarter.left(), imageQuarter.top(), imageQuarter.right(), imageQuarter.bottom())
                     .size(),
            1);
        const auto noImage = quarter(shown(imageOrigin.x(), imageOrigin.y()), true);
        QCOMPARE(page.imagesInRect(noImage.left(), noImage.top(), noImage.right(), noImage.bottom()).size(), 0);

        QCOMPARE(page.linkCount(), 1);
        const auto area = page.link(0).area();
        // Upright, the lower left corner maps to the larger y, which gives the rectangle a
        // negative height. normalized() swaps the edges. The link then covers 0.925 to 0.975 from
        // the top.
        const QRectF expected
            = QRectF(shown(linkRect.left(), linkRect.top()), shown(linkRect.right(), linkRect.bottom())).normalized();
        QVERIFY2(std::abs(area.left() - expected.left()) < 1e-6 && std::abs(area.top() - expected.top()) < 1e-6
                && std::abs(area.width() - expected.width()) < 1e-6
                && std::abs(area.height() - expected.height()) < 1e-6,
            qPrintable(u"%1,%2 %3x%4"_s.arg(area.left()).arg(area.top()).arg(area.width()).arg(area.height())));
    }

    // Content that would keep rendering busy for minutes ends at the work
    // budget, keeping the text read before, with one warning.
    void workBudget_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<QString>("warning");

        const QByteArray pageWarning = "PDF page exceeds the work budget, rest of the page skipped:";
        const QByteArray before = textAt(72, 720, "Before");
        // 256 MiB of spaces after the text, deflated twice, listed ten times.
        const auto bomb = deflated(deflated({}, qint64(256) << 20));
        // Ten listings of 256 MiB come to 2.5 GiB of inflated content from a small file. The
        // page's own stream is listed first, so its text has been read by the time the budget runs
        // out.
        QTest::newRow("content stream deflated twice")
            << sharedContentPdf(stream("/Filter [/FlateDecode /FlateDecode]", bomb), 10, { { before } }) << u"Before"_s
            << QString::fromLatin1(pageWarning);

        // Two million operators of six bytes are 12 MB, less than the 15 MiB of content that a
        // page may have further below. This row therefore has to be stopped by the number of
        // operations and not by the amount of data.
        QByteArray shows = "BT /F1 12 Tf 72 700 Td ";
        for (int i = 0; i < 2'000'000; ++i) {
            shows += "(A)Tj ";
        }
        shows += "ET\n";
        QTest::newRow("millions of text operators") << sharedContentPdf(stream("/Filter /FlateDecode", deflated(shows)),
            1, { { before } }) << u"Before"_s << QString::fromLatin1(pageWarning);

        // Each page stays within its share (15 MiB of spaces); together they
        // exhaust the document's in the fifth page, after its text.
        QTest::newRow("pages together") << sharedContentPdf(
            stream("/Filter /FlateDecode", deflated({}, qint64(15) << 20)), 1, numberedPages(6))
                                        << u"P0P1P2P3P4"_s
                                        << u"PDF document exceeds the work budget, rest of the document skipped:"_s;
    }
    void workBudget()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, textStart);
        QFETCH(QString, warning);

        const auto doc = openPdf(pdf);
        QVERIFY(doc);
        // Installed after the document is open, so just the warnings of reading the text are
        // counted. That the work is deferred until then is part of what the test relies on.
        MessageCatcher catcher;
        const auto text = doc->text();
        // Only the start is compared, since how much text is read before the budget ends is not
        // fixed. The message is cut to 100 characters because that text can be very long.
        QVERIFY2(text.startsWith(textStart), qPrintable(text.left(100)));
        QCOMPARE(catcher.count(QtWarningMsg, warning), 1);
        QCOMPARE(catcher.count(QtWarningMsg, QString()), 1);
    }

    // A page after the document's budget is spent reads as empty, whichever
    // query reaches it first; its links stay readable.
    void pageAfterBudget_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("firstQuery");

        // The last page has something for each query to find: text, an image and a link. Empty
        // results thus come from the spent budget and not from an empty page.
        const PageSpec late { textAt(72, 720, "Late") + drawImage("Im1", 100, 100, 300, 300),
            "/Annots [<< /Type /Annot /Subtype /Link /Rect [59.5 757.8 297.5 842] /A << /S /URI /URI "
            "(https://example.com/late) >> >>]" };
        // Each page reads 15 MiB of spaces, which leaves nothing for the sixth.
        const auto bytesSpent = sharedContentPdf(
            stream("/Filter /FlateDecode", deflated({}, qint64(15) << 20)), 1, numberedPages(5, late));
        // Each page does its share of operations and more, which leaves nothing for the fifth.
        QByteArray lineWidths;
        // A line width is set 1.1 million times at four bytes each. That is 4.4 MB for a page, so
        // the four pages before the last use up the operations long before the bytes matter.
        for (int i = 0; i < 1'100'000; ++i) {
            lineWidths += "0 w\n";
        }
        const auto operationsSpent
            = sharedContentPdf(stream("/Filter /FlateDecode", deflated(lineWidths)), 1, numberedPages(4, late));
        // Two kinds of spent budget times three first queries make six rows. The order matters
        // because the first query on a page is the one that triggers reading it.
        for (const auto query : { "text", "textInRect", "imagesInRect" }) {
            QTest::addRow("content bytes spent, %s first", query) << bytesSpent << QString::fromLatin1(query);
            QTest::addRow("operations spent, %s first", query) << operationsSpent << QString::fromLatin1(query);
        }
    }
    void pageAfterBudget()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, firstQuery);

        const auto doc = openPdf(pdf);
        QVERIFY(doc);
        MessageCatcher catcher;
        const int last = doc->pageCount() - 1;
        // Reading the earlier pages in order is what spends the budget. Each must still deliver
        // its own text, which precedes the shared stream.
        for (int i = 0; i < last; ++i) {
            QVERIFY(doc->page(i).text().startsWith(u'P' + QString::number(i)));
        }
        const auto page = doc->page(last);
        // Nothing else may touch the last page before this query, or the row would no longer test
        // what its name says.
        if (firstQuery == u"text") {
            QCOMPARE(page.text(), QString());
        } else if (firstQuery == u"textInRect") {
            QCOMPARE(page.textInRect(0, 0, 1, 1), QString());
        } else {
            QCOMPARE(page.imagesInRect(0, 0, 1, 1), QVariantList());
        }
        // Asks again with each query, whichever came first. A page that was once refused must stay
        // empty and not be read on a second attempt.
        QCOMPARE(page.text(), QString());
        QCOMPARE(page.textInRect(0, 0, 1, 1), QString());
        QCOMPARE(page.imagesVariant(), QVariantList());
        QCOMPARE(page.imagesInRect(0, 0, 1, 1), QVariantList());
        // Links come from the page's annotations and not from its content stream, so they need
        // none of the budget.
        const auto links = page.linksInRect(0, 0, 1, 1);
        QCOMPARE(links.size(), 1);
        const auto area = links[0].value<PdfLink>().area();
        QVERIFY2(std::abs(area.left() - 0.1) < 1e-3 && std::abs(area.top()) < 1e-3
                && std::abs(area.width() - 0.4) < 1e-3 && std::abs(area.height() - 0.1) < 1e-3,
            qPrintable(u"%1,%2 %3x%4"_s.arg(area.left()).arg(area.top()).arg(area.width()).arg(area.height())));
        // The warning about the document appears once, however many queries were refused. The
        // total of warnings is not checked here, as earlier pages may have exceeded their own
        // share.
        QCOMPARE(
            catcher.count(QtWarningMsg, u"PDF document exceeds the work budget, rest of the document skipped:"_s), 1);
    }

    // Refused before poppler or we make an entry per claimed object or page.
    void implausibleCounts_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("warning");

        // Builds a file with one real page, a false page count and a false /Size in the trailer.
        // Without extra objects "/Size 6" is replaced by the claimed number. An extra object makes
        // the file larger, so that a claim can pass the check of objects against file size and
        // reach the one on pages.
        const auto claim = [](int pages, int objects, const QList<QByteArray> &extraObjects = {}) {
            auto pdf = makePdf({ { textAt(72, 720, "Only") } }, {}, extraObjects, {}, pages);
            const QByteArray size = "/Size " + QByteArray::number(extraObjects.size() + 6);
            // If the text were not found, replace() would change nothing and the row would test an
            // ordinary file.
            Q_ASSERT(pdf.contains(size));
            return pdf.replace(size, QByteArray("/Size " + QByteArray::number(objects)));
        };
        QTest::newRow("30,000,000 pages")
            << claim(30'000'000, 30'000'001) << u"PDF document claims more objects than it can hold: 30000001"_s;
        QTest::newRow("a million pages") << claim(1'000'000, 1'000'001)
                                         << u"PDF document claims more objects than it can hold: 1000001"_s;
        // A file of 80 kB can hold that many objects, but nobody needs that many pages here.
        QTest::newRow("10,001 pages") << claim(10'001, 10'002, { stream({}, QByteArray(80'000, ' ')) })
                                      << u"PDF document has too many pages: 10001"_s;
    }
    void implausibleCounts()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, warning);
        MessageCatcher catcher;
        // The specific warning must be the only one, so the general message about an invalid
        // document may not follow it.
        QVERIFY(!openPdf(data));
        QCOMPARE(catcher.count(QtWarningMsg, warning), 1);
        QCOMPARE(catcher.count(QtWarningMsg, QString()), 1);
    }

    void links_data()
    {
        QTest::addColumn<QByteArray>("annots");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QList<QRectF>>("areas");

        // On a page of 595 by 842 points the left edge is 59.5 / 595 = 0.1 and the width 238 / 595
        // = 0.4. The upper edge lies at the top of the page, hence 0, and the height is 84.2 / 842
        // = 0.1.
        const QByteArray uri1 = "<< /Type /Annot /Subtype /Link /Rect [59.5 757.8 297.5 842] /A << /S /URI /URI "
                                "(https://example.com/ticket) >> >>";
        const QByteArray uri2
            = "<< /Type /Annot /Subtype /Link /Rect [0 0 595 84.2] /A << /S /URI /URI (https://example.com/b) >> >>";
        const QByteArray uri3 = "<< /Type /Annot /Subtype /Link /Rect [297.5 757.8 595 842] /A << /S /URI /URI "
                                "(https://example.com/c) >> >>";
        const QByteArray goTo
            = "<< /Type /Annot /Subtype /Link /Rect [72 500 200 520] /A << /S /GoTo /D [0 /Fit] >> >>";
        QTest::newRow("uri link in relative page coordinates")
            << "/Annots [" + uri1 + "]" << QStringList { u"https://example.com/ticket"_s }
            << QList<QRectF> { QRectF(0.1, 0.0, 0.4, 0.1) };
        QTest::newRow("goto link is not collected") << "/Annots [" + goTo + "]" << QStringList() << QList<QRectF>();
        QTest::newRow("no annotations") << QByteArray() << QStringList() << QList<QRectF>();
        // The file lists the links as b, c, the jump inside the document and ticket. The result
        // starts with the two at the top, ordered by their left edge, and ends with b at the
        // bottom; the jump is missing.
        QTest::newRow("sorted by top, then left")
            << "/Annots [" + uri2 + " " + uri3 + " " + goTo + " " + uri1 + "]"
            << QStringList { u"https://example.com/ticket"_s, u"https://example.com/c"_s, u"https://example.com/b"_s }
            << QList<QRectF> { QRectF(0.1, 0.0, 0.4, 0.1), QRectF(0.5, 0.0, 0.5, 0.1), QRectF(0.0, 0.9, 1.0, 0.1) };
    }
    void links()
    {
        QFETCH(QByteArray, annots);
        QFETCH(QStringList, urls);
        QFETCH(QList<QRectF>, areas);
        const auto doc = openPdf(makePdf({ { textAt(72, 720, "Links"), annots } }));
        QVERIFY(doc);
        const auto page = doc->page(0);
        // The count and the query over the whole page must agree, so a link that is not collected
        // may not be counted either.
        QCOMPARE(page.linkCount(), urls.size());
        const auto found = page.linksInRect(0, 0, 1, 1);
        QCOMPARE(found.size(), urls.size());
        // Compares by position and thereby checks the sorting too. The areas may differ by a
        // thousandth, because the expected fractions are rounded decimals.
        for (int i = 0; i < found.size(); ++i) {
            const auto link = found[i].value<PdfLink>();
            QCOMPARE(link.url(), urls[i]);
            const auto area = link.area();
            QVERIFY2(std::abs(area.left() - areas[i].left()) < 1e-3 && std::abs(area.top() - areas[i].top()) < 1e-3
                    && std::abs(area.width() - areas[i].width()) < 1e-3
                    && std::abs(area.height() - areas[i].height()) < 1e-3,
                qPrintable(u"%1,%2 %3x%4"_s.arg(area.left()).arg(area.top()).arg(area.width()).arg(area.height())));
        }
        // Only the top tenth of the page.
        QCOMPARE(
            page.linksInRect(0, 0.02, 1, 0.05).size(), urls.filter(u"/b"_s).isEmpty() ? urls.size() : urls.size() - 1);
    }

    void info_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");

        // The doubled backslash leaves the octal escape \200 in the file. That byte is the bullet
        // in PDFDocEncoding, while in Latin-1 it would be a control character.
        QTest::newRow("title in PDFDocEncoding") << QByteArray("<< /Title (Fahrkarte \\200 Ticket) >>") << u"title"_s
                                                 << QVariant(u"Fahrkarte \u2022 Ticket"_s);
        // A string that begins with FEFF is UTF-16 with the high byte first: 00D6 and 0042 are the
        // two letters. The next row begins with FFFE and has the bytes of each unit swapped.
        QTest::newRow("author in UTF-16 big endian")
            << QByteArray("<< /Author <FEFF00D60042> >>") << u"author"_s << QVariant(u"ÖB"_s);
        QTest::newRow("creator in UTF-16 little endian")
            << QByteArray("<< /Creator <FFFED6004200> >>") << u"creator"_s << QVariant(u"ÖB"_s);
        QTest::newRow("absent producer is null")
            << QByteArray("<< /Title (x) >>") << u"producer"_s << QVariant(QString());
        QTest::newRow("creation date with zone")
            << QByteArray("<< /CreationDate (D:20240102030405+01'00') >>") << u"creationTime"_s
            << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 3600));
        // The minus sign applies to the minutes as well: five and a half hours west are -19800
        // seconds, not -16200.
        QTest::newRow("negative zone") << QByteArray("<< /CreationDate (D:20240102030405-05'30') >>")
                                       << u"creationTime"_s
                                       << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC,
                                              -(5 * 3600 + 30 * 60)));
        QTest::newRow("modification date without zone is UTC")
            << QByteArray("<< /ModDate (D:20240102030405) >>") << u"modificationTime"_s
            << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QTest::newRow("Z means UTC") << QByteArray("<< /ModDate (D:20240102030405Z) >>") << u"modificationTime"_s
                                     << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QTest::newRow("unreadable date is invalid")
            << QByteArray("<< /CreationDate (yesterday) >>") << u"creationTime"_s << QVariant(QDateTime());
        // Well formed by its digits, but they name month 13 and day 45. Such a date has to be
        // invalid and must not roll over into the next year.
        QTest::newRow("impossible date is invalid")
            << QByteArray("<< /CreationDate (D:20241345030405) >>") << u"creationTime"_s << QVariant(QDateTime());
        QTest::newRow("absent date is invalid")
            << QByteArray("<< /Title (x) >>") << u"modificationTime"_s << QVariant(QDateTime());
    }
    void info()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        const auto doc = openPdf(makePdf({ { textAt(72, 720, "Info") } }, info));
        QVERIFY(doc);
        const auto actual = doc->property(property.toLatin1().constData());
        // Dates and strings are compared differently: a date that is absent or unreadable is an
        // invalid QDateTime, a missing text a null QString.
        if (value.metaType() == QMetaType::fromType<QDateTime>()) {
            const auto expected = value.toDateTime();
            const auto dt = actual.toDateTime();
            QCOMPARE(dt.isValid(), expected.isValid());
            if (expected.isValid()) {
                QCOMPARE(dt, expected);
                // QDateTime compares points in time, so 03:04:05 at +01:00 would equal 02:04:05 in
                // UTC. The kind of zone and its offset need checks of their own to show that the
                // zone of the file is kept.
                QCOMPARE(dt.timeSpec(), expected.timeSpec());
                QCOMPARE(dt.offsetFromUtc(), expected.offsetFromUtc());
            }
        } else {
            QCOMPARE(actual.toString(), value.toString());
            // Equality ignores the difference between null and empty, but an entry that is absent
            // has to be null.
            QCOMPARE(actual.toString().isNull(), value.toString().isNull());
        }
    }

    void noInfo()
    {
        // Unlike the rows above, this file has no information dictionary at all, and the accessors
        // must cope with that too.
        const auto doc = openPdf(onePage());
        QVERIFY(doc);
        QVERIFY(doc->title().isNull());
        QVERIFY(!doc->creationTime().isValid());
    }

    void images_data()
    {
        QTest::addColumn<QList<QByteArray>>("objects");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<int>("format");
        // "size" is the extent on the page in points, "sourceSize" the pixels stored in the file.
        // "stretched" is set where the two have different aspect ratios. Rows with a count of 0
        // leave the rest blank, since images() returns before it looks at them.
        QTest::addColumn<bool>("stretched");

        const QByteArray rgb = "/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 ";
        QTest::newRow("grey image shown 100 by 100 points")
            << QList<QByteArray> { grayImage(2, 2), grayImage(1, 1) } << drawImage("Im1", 100, 100) << 1
            << QSize(100, 100) << QSize(2, 2) << int(QImage::Format_Grayscale8) << false;
        // The palette has two entries of three bytes, red and green, and the two pixels are the
        // indices 0 and 1. images() checks these two colours for the RGB format.
        QTest::newRow("indexed colours decode as RGB")
            << QList<QByteArray> { stream(rgb + "/ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>]",
                                       QByteArray("\x00\x01", 2)),
                   grayImage(1, 1) }
            << drawImage("Im1", 20, 10) << 1 << QSize(20, 10) << QSize(2, 1) << int(QImage::Format_RGB888) << false;
        QTest::newRow("CMYK image is left out")
            << QList<QByteArray> { stream(rgb + "/ColorSpace /DeviceCMYK", QByteArray(8, '\0')), grayImage(1, 1) }
            << drawImage("Im1", 20, 10) << 0 << QSize() << QSize() << 0 << false;
        QTest::newRow("stencil mask")
            << QList<QByteArray> { stream("/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true",
                                       QByteArray("\x0f\xf0", 2)),
                   grayImage(1, 1) }
            << "0 g " + drawImage("Im1", 80, 20) << 1 << QSize(80, 20) << QSize(8, 2) << int(QImage::Format_Mono)
            << false;
        QTest::newRow("stretched to the displayed aspect ratio")
            << QList<QByteArray> { grayImage(2, 2), grayImage(1, 1) } << drawImage("Im1", 200, 100) << 1
            << QSize(200, 100) << QSize(2, 2) << int(QImage::Format_Grayscale8) << true;
        // Two by two pixels at 8 bits are four data bytes, two of them NUL, hence the explicit
        // length. The text behind the image shows that reading goes on at the right place.
        QTest::newRow("inline image is decoded at once")
            << QList<QByteArray> { grayImage(1, 1), grayImage(1, 1) }
            << QByteArray("q 30 0 0 30 10 10 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x00\xff\xff\x00 EI Q\n", 61)
                + textAt(72, 720, "After")
            << 1 << QSize(30, 30) << QSize(2, 2) << int(QImage::Format_Grayscale8) << false;
        // One CMYK pixel takes four bytes, and here they spell an end marker, a space and an
        // opening parenthesis. Stopping at that marker would leave the parenthesis to open a
        // string, which would swallow the text that follows.
        QTest::newRow("unsupported inline image is skipped by its size, not by an end marker in its data")
            << QList<QByteArray> { grayImage(1, 1), grayImage(1, 1) }
            << QByteArray("q 30 0 0 30 10 10 cm BI /W 1 /H 1 /CS /CMYK /BPC 8 ID EI (x EI Q\n", 65)
                + textAt(72, 720, "After")
            << 0 << QSize() << QSize() << 0 << false;
        QTest::newRow("no images") << QList<QByteArray> { grayImage(1, 1), grayImage(1, 1) } << textAt(72, 720, "Text")
                                   << 0 << QSize() << QSize() << 0 << false;
    }
    void images()
    {
        QFETCH(QList<QByteArray>, objects);
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QFETCH(QSize, size);
        QFETCH(QSize, sourceSize);
        QFETCH(int, format);
        QFETCH(bool, stretched);

        const auto doc = openPdf(makePdf({ { content } }, {}, objects));
        QVERIFY(doc);
        const auto page = doc->page(0);
        // The count, the list for scripts and the query over the whole page have to agree, also
        // when an image was left out.
        QCOMPARE(page.imageCount(), count);
        QCOMPARE(page.imagesVariant().size(), count);
        QCOMPARE(page.imagesInRect(0, 0, 1, 1).size(), count);
        if (content.contains("After")) {
            QCOMPARE(page.text(), u"After"_s);
        }
        if (count == 0) {
            return;
        }
        const auto image = page.image(0);
        QCOMPARE(QSize(image.width(), image.height()), size);
        QCOMPARE(QSize(image.sourceWidth(), image.sourceHeight()), sourceSize);
        QVERIFY(!image.isVectorImage());
        const auto img = image.image();
        QVERIFY(!img.isNull());
        QCOMPARE(int(img.format()), format);
        QCOMPARE(img.size(), sourceSize);
        QCOMPARE(image.hasAspectRatioTransform(), stretched);
        if (stretched) {
            // The stored 2 by 2 pixels are shown 200 by 100 points, twice as wide as high. The
            // transform brings that ratio to the pixels by widening them to 4 by 2.
            QCOMPARE(image.applyAspectRatioTransform(img).size(), QSize(4, 2));
        }
        if (format == QImage::Format_RGB888) {
            QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 0));
            QCOMPARE(img.pixel(1, 0), qRgb(0, 255, 0));
        }
    }

    void imagePixels_data()
    {
        QTest::addColumn<QByteArray>("dict");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<uint>>("pixels");

        const auto grays = [](std::initializer_list<int> values) {
            QList<uint> r;
            for (const int v : values) {
                r.push_back(qRgb(v, v, v));
            }
            return r;
        };
        const QByteArray gray = "/ColorSpace /DeviceGray /BitsPerComponent ";
        QTest::newRow("8 bits, odd width")
            << gray + "8" << QByteArray("\x00\x01\x7f\x80\xff\x10\x20\x30\x40\xfe", 10) << QSize(5, 2)
            << grays({ 0x00, 0x01, 0x7f, 0x80, 0xff, 0x10, 0x20, 0x30, 0x40, 0xfe });
        // The inverted array maps a value v to 255 - v: 0x01 becomes 0xfe and 0x10 becomes 0xef.
        QTest::newRow("8 bits, inverted decode array")
            << gray + "8 /Decode [1 0]" << QByteArray("\x00\x01\x7f\x80\xff\x10", 6) << QSize(3, 2)
            << grays({ 0xff, 0xfe, 0x80, 0x7f, 0x00, 0xef });
        // The unused bits at the end of each row are set, and must not show.
        QTest::newRow("1 bit, odd width") << gray + "1" << QByteArray("\xb3\xbf\x0f\x3f", 4) << QSize(11, 2)
                                          << grays({ 255, 0, 255, 255, 0, 0, 255, 255, 255, 0, 255, //
                                                 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 255 });
        // Each row starts on a new byte, and only its first three bits are pixels. 0xa0 begins
        // with 1, 0, 1, which is inverted to 0, 255, 0; 0x5f begins with 0, 1, 0 and gives the
        // opposite.
        QTest::newRow("1 bit, inverted decode array") << gray + "1 /Decode [1 0]" << QByteArray("\xa0\x5f", 2)
                                                      << QSize(3, 2) << grays({ 0, 255, 0, 255, 0, 255 });
        // Two bits give four levels in steps of 85. 0x1b is 00 01 10 11 and so runs from 0 to 255,
        // and 0xe4 runs back.
        QTest::newRow("2 bits") << gray + "2" << QByteArray("\x1b\xe4", 2) << QSize(4, 2)
                                << grays({ 0, 85, 170, 255, 255, 170, 85, 0 });
        // Levels are steps of 17, counted down from 255. The first row holds 0, 5 and 10, which
        // become 255, 170 and 85; the fourth half byte only fills up the row and must be ignored.
        QTest::newRow("4 bits, odd width, inverted decode array")
            << gray + "4 /Decode [1 0]" << QByteArray("\x05\xaf\xf0\x5a", 4) << QSize(3, 2)
            << grays({ 255, 170, 85, 0, 255, 170 });
        QTest::newRow("RGB") << QByteArray("/ColorSpace /DeviceRGB /BitsPerComponent 8")
                             << QByteArray("\xff\x00\x00\x00\x80\x00\x10\x20\x30", 9) << QSize(3, 1)
                             << QList<uint> { qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0x10, 0x20, 0x30) };
        // The bits 0, 1, 0 are indices into the palette, not grey levels. They select 0x40, 0xc0
        // and 0x40 where a plain 1-bit image would give black and white.
        QTest::newRow("indexed grey, 1 bit")
            << QByteArray("/ColorSpace [/Indexed /DeviceGray 1 <40C0>] /BitsPerComponent 1") << QByteArray("\x40", 1)
            << QSize(3, 1) << grays({ 0x40, 0xc0, 0x40 });
    }
    void imagePixels()
    {
        QFETCH(QByteArray, dict);
        QFETCH(QByteArray, data);
        QFETCH(QSize, size);
        QFETCH(QList<uint>, pixels);

        const auto image = stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width())
                + " /Height " + QByteArray::number(size.height()) + " " + dict,
            data);
        const auto doc = openPdf(makePdf({ { drawImage("Im1", 100, 100) } }, {}, { image, grayImage(1, 1) }));
        QVERIFY(doc);
        QCOMPARE(doc->page(0).imageCount(), 1);
        const auto img = doc->page(0).image(0).image();
        QCOMPARE(img.size(), size);
        QList<uint> decoded;
        // Reads the pixels row by row from the top, the order in which the expected lists are
        // written.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                decoded.push_back(img.pixel(x, y));
            }
        }
        QCOMPARE(decoded, pixels);
    }

    void sharedImageDecodedOnce()
    {
        // Both pages draw the same object, at 100 and at 50 points. The size on the page must not
        // keep them from sharing the decoded pixels.
        const auto doc = openPdf(makePdf({ { drawImage("Im1", 100, 100) }, { drawImage("Im1", 50, 50) } }, {},
            { grayImage(2, 2), grayImage(1, 1) }));
        QVERIFY(doc);
        const auto a = doc->page(0).image(0);
        const auto b = doc->page(1).image(0);
        QVERIFY(a.hasObjectId());
        QCOMPARE(a.objectId(), b.objectId());
        QCOMPARE(a.objectId().objectNumber(), 4);
        // Has to be checked before the keys are compared, as two null images would have equal
        // cache keys too.
        QVERIFY(!a.image().isNull());
        // Equal cache keys mean that both QImages refer to the same pixel data, so the second page
        // did not decode the object again.
        QCOMPARE(b.image().cacheKey(), a.image().cacheKey());
    }

    void masks_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<PdfImageType>("type");
        QTest::addColumn<int>("gray");
        // Object 5 is the second of the two objects passed to makePdf(), and the image in object 4
        // refers to it. The mask's bytes are all zero and must read as 255.
        QTest::newRow("soft mask decodes inverted")
            << QByteArray("/SMask 5 0 R")
            << stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                   QByteArray(4, '\0'))
            << PdfImageType::SMask << 255;
        // At one bit per pixel each of the two rows takes one byte. The bits are set, and inverted
        // they read as 0.
        QTest::newRow("stencil mask decodes inverted")
            << QByteArray("/Mask 5 0 R")
            << stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ImageMask true", QByteArray(2, '\xff'))
            << PdfImageType::Mask << 0;
    }
    void masks()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, mask);
        QFETCH(PdfImageType, type);
        QFETCH(int, gray);
        const auto doc = openPdf(makePdf({ { drawImage("Im1", 100, 100) } }, {}, { grayImage(2, 2, 8, entry), mask }));
        QVERIFY(doc);
        const auto page = doc->page(0);
        // Only one image is drawn, yet there are two entries: the image first and its mask after
        // it.
        QCOMPARE(page.imageCount(), 2);
        QCOMPARE(page.image(0).type(), PdfImageType::Image);
        QCOMPARE(page.image(1).type(), type);
        // The mask reports the number of the image it belongs to, not its own 5. Image and mask
        // thus have the same number, and a cache has to tell them apart by their type.
        QCOMPARE(page.image(1).objectId().objectNumber(), 4);
        const auto img = page.image(1).image();
        QCOMPARE(img.size(), QSize(2, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                QCOMPARE(qGray(img.pixel(x, y)), gray);
            }
        }
        // The image itself is cached apart from its mask.
        QCOMPARE(qGray(page.image(0).image().pixel(0, 0)), 0x80);
    }

    void loadingHints()
    {
        // One red pixel and one dark grey one: the first is what makes decoding give up, the
        // second shows that grey passes through the conversion unchanged.
        const auto photo
            = stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                QByteArray("\xff\x00\x00\x10\x10\x10", 6));
        const auto doc = openPdf(makePdf({ { drawImage("Im1", 100, 50) } }, {}, { photo, grayImage(1, 1) }));
        QVERIFY(doc);
        auto image = doc->page(0).image(0);
        image.setLoadingHints(PdfImage::AbortOnColor);
        // Asks through a newly fetched image and not through the variable. The hint set above has
        // to be in effect there as well, which means that it belongs to the shared data and not to
        // a single handle.
        QVERIFY(doc->page(0).image(0).image().isNull());
        // Giving up is not remembered.
        image.setLoadingHints(PdfImage::ConvertToGrayscale);
        const auto img = image.image();
        QCOMPARE(img.format(), QImage::Format_Grayscale8);
        // Red has to become 0 here. The weights of qGray() would turn it into 87, so the
        // conversion under test is a different one.
        QCOMPARE(qGray(img.pixel(0, 0)), 0);
        QCOMPARE(qGray(img.pixel(1, 0)), 0x10);
    }

    void imagesInRect()
    {
        // The first image stands at the lower left, the second at the upper right. Their source
        // widths of 2 and 3 pixels tell the test which of them a query has returned.
        const auto doc
            = openPdf(makePdf({ { drawImage("Im1", 100, 100, 50, 50) + drawImage("Im2", 100, 100, 400, 700) } }, {},
                { grayImage(2, 2), grayImage(3, 3) }));
        QVERIFY(doc);
        const auto page = doc->page(0);
        QCOMPARE(page.imageCount(), 2);
        const auto top = page.imagesInRect(0, 0, 1, 0.5);
        QCOMPARE(top.size(), 1);
        QCOMPARE(top[0].value<PdfImage>().sourceWidth(), 3);
        const auto bottomLeft = page.imagesInRect(0, 0.5, 0.5, 1);
        QCOMPARE(bottomLeft.size(), 1);
        QCOMPARE(bottomLeft[0].value<PdfImage>().sourceWidth(), 2);
        // The lower right quarter touches neither image. Both earlier queries could pass with a
        // test along one axis only; this one needs both.
        QCOMPARE(page.imagesInRect(0.5, 0.5, 1, 1).size(), 0);
    }

    void vectorPictures_data()
    {
        // A row gives the drawing, the number of path elements in the resulting picture and its
        // width in pixels. Zero elements mean that no picture may result.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("pathElements");
        QTest::addColumn<int>("width");

        // Strokes from (x, 400) to (x + dx, 380), bent when @p curved.
        auto lines = [](int count, int dx, bool curved = false) {
            // The strokes stand 3 points apart. With dx = 0 they are vertical; a curved one keeps
            // its end points but has control points 5 to the right.
            QByteArray out = "0 G 1 w\n";
            for (int i = 0; i < count; ++i) {
                const int x = 100 + 3 * i;
                out += QByteArray::number(x) + " 400 m ";
                if (curved) {
                    out += QByteArray::number(x + 5) + " 395 " + QByteArray::number(x + 5) + " 385 ";
                }
                out += QByteArray::number(x + dx) + " 380 " + (curved ? "c" : "l") + " S\n";
            }
            return out;
        };
        // 60 squares of 1 point, 2 apart, plus the default pen width on each side.
        QTest::newRow("black squares form one picture") << squares(60) << 300 << 121;
        // Sixty squares yield 300 path elements, that is five for each rectangle. Ten squares have
        // only 50, too few for a picture.
        QTest::newRow("too few path elements") << squares(10) << 0 << 0;
        QTest::newRow("grey squares are ignored") << squares(60, "0.5 g") << 0 << 0;
        QTest::newRow("squares in their own save and restore") << squares(60, "0 g", true) << 300 << 121;
        // The second half of the squares is drawn at twice the size. A picture has a single
        // transform, so just the first 300 elements count and the width stays at 121.
        QTest::newRow("paths under a second transform are skipped")
            << squares(60) + "2 0 0 2 0 0 cm\n" + squares(60) << 300 << 121;
        QTest::newRow("scaled by two") << "2 0 0 2 0 0 cm\n" + squares(60) << 300 << 242;
        // The matrix doubles and turns by a right angle at the same time. The picture is measured
        // as if it were upright, and the width is twice 121.
        QTest::newRow("turned by 90 degrees") << "0 2 -2 0 500 0 cm\n" + squares(60) << 300 << 242;
        // The matrix doubles as well, since 1.41421356 is twice the cosine of 45 degrees. The
        // scale is not taken from a slanted matrix, though, and the width remains 121.
        QTest::newRow("turned by 45 degrees falls back to scale one")
            << "1.41421356 1.41421356 -1.41421356 1.41421356 300 0 cm\n" + squares(60) << 300 << 121;
        // Two elements for each of the 100 strokes. They span 3 * 99 = 297 points, and the pen
        // width on both sides makes it 299.
        QTest::newRow("vertical strokes") << lines(100, 0) << 200 << 299;
        QTest::newRow("a diagonal stroke is dropped") << lines(100, 5) << 0 << 0;
        QTest::newRow("a curved stroke is dropped") << lines(100, 0, true) << 0 << 0;
    }
    void vectorPictures()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, pathElements);
        QFETCH(int, width);
        const auto doc = openPdf(makePdf({ { content } }));
        QVERIFY(doc);
        const auto page = doc->page(0);
        QCOMPARE(page.imageCount(), pathElements ? 1 : 0);
        if (!pathElements) {
            return;
        }
        const auto image = page.image(0);
        QVERIFY(image.isVectorImage());
        // A vector picture is put together from drawing operations and has no object in the file,
        // so there is no number to identify it by.
        QVERIFY(!image.hasObjectId());
        QCOMPARE(image.pathElementsCount(), pathElements);
        QCOMPARE(image.width(), width);
        const auto img = image.image();
        QVERIFY(!img.isNull());
        QCOMPARE(img.format(), QImage::Format_Grayscale8);
        // Black on white.
        QVERIFY(img.allGray());
        // The corner lies in the margin that the pen width adds around the shapes, so it shows the
        // background.
        QCOMPARE(qGray(img.pixel(0, 0)), 255);
    }

    void maybeBarcode_data()
    {
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("source");
        // The column is a set of flags. 0x0B and 0x74 have no bit in common and together make
        // 0x7F, the value for both kinds in the vector test below: a picture is sorted by its
        // shape into one group or the other.
        QTest::addColumn<int>("types");
        // The source always has twice as many pixels as the shown size has points, so that the
        // rows differ in shape and extent and not in resolution.
        QTest::newRow("too small") << QSize(30, 30) << QSize(60, 60) << 0;
        QTest::newRow("square keeps the square codes") << QSize(100, 100) << QSize(200, 200) << 0x0B;
        QTest::newRow("wide keeps PDF417 and linear codes") << QSize(250, 100) << QSize(500, 200) << 0x74;
        // One step beyond the wide row above: 250 by 100 is still accepted, 300 by 100 no longer.
        QTest::newRow("too long") << QSize(300, 100) << QSize(600, 200) << 0;
        QTest::newRow("too large on both sides") << QSize(400, 300) << QSize(800, 600) << 0;
    }
    void maybeBarcode()
    {
        QFETCH(QSize, shown);
        QFETCH(QSize, source);
        QFETCH(int, types);
        // The source is a 1-bit image, given by the last argument of grayImage(), and the second
        // image merely fills the place of Im2.
        const auto doc = openPdf(makePdf({ { drawImage("Im1", shown.width(), shown.height()) } }, {},
            { grayImage(source.width(), source.height(), 1), grayImage(1, 1) }));
        QVERIFY(doc);
        QCOMPARE(doc->page(0).imageCount(), 1);
        QCOMPARE(int(PdfBarcodeUtil::maybeBarcode(doc->page(0).image(0), BarcodeDecoder::AnyBarcode)), types);
    }

    void maybeVectorBarcode_data()
    {
        // The number of path elements alone narrows the candidates. From 100 to 25000 the answers
        // go from none over linear, both and 2D back to none, so the limits lie between the values
        // listed here.
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("types");
        QTest::newRow("few elements: linear only") << 180 << 0x70;
        QTest::newRow("both kinds") << 300 << 0x7F;
        QTest::newRow("many elements: 2D only") << 5000 << 0x0F;
        QTest::newRow("too many") << 25000 << 0;
        QTest::newRow("too few") << 100 << 0;
    }
    void maybeVectorBarcode()
    {
        QFETCH(int, elements);
        QFETCH(int, types);
        QCOMPARE(int(PdfBarcodeUtil::maybeVectorBarcode(elements, BarcodeDecoder::AnyBarcode)), types);
        // Other flags pass untouched.
        QVERIFY(PdfBarcodeUtil::maybeVectorBarcode(elements, BarcodeDecoder::AnyImage) & BarcodeDecoder::AnyImage);
    }

    void guardKeepsSettings()
    {
        // The application's own settings object is used and left in place;
        // other threads may be reading it.
        globalParams = std::make_unique<GlobalParams>();
        // Kept as a plain pointer just to compare addresses. It says nothing about the object once
        // globalParams is reset further down, and is not used after that.
        auto appParams = globalParams.get();
        {
            const auto doc = openPdf(onePage());
            QVERIFY(doc);
            QCOMPARE(doc->text(), u"Hello World"_s);
            QCOMPARE(globalParams.get(), appParams);
        }
        {
            // Two guards at once, as when one document is opened while another is in use. Neither
            // may replace the settings or remove them at the end of its scope.
            PopplerGlobalParams outer;
            PopplerGlobalParams inner;
            QCOMPARE(globalParams.get(), appParams);
        }
        QCOMPARE(globalParams.get(), appParams);

        // Without one, ours is installed and stays.
        globalParams.reset();
        // Declared outside the block because the address is compared after the guard has gone.
        GlobalParams *ours = nullptr;
        {
            PopplerGlobalParams guard;
            ours = globalParams.get();
            QVERIFY(ours);
        }
        // The guard's destructor must leave the object in place. Later documents find it there and
        // use it, which the block below checks with the same address. It also stays for the tests
        // that run after this one.
        QCOMPARE(globalParams.get(), ours);
        {
            const auto doc = openPdf(onePage());
            QVERIFY(doc);
            QCOMPARE(doc->text(), u"Hello World"_s);
        }
        QCOMPARE(globalParams.get(), ours);
    }

    void popplerErrorsGoToDebugLog()
    {
        // Debug messages of this category have to be switched on before the document is opened, as
        // they would otherwise be dropped before they reach the handler.
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.debug=true"_s);
        MessageCatcher catcher;
        // The file breaks off inside its first object, so the library has something to complain
        // about.
        const auto doc = openPdf("%PDF-1.4\n1 0 obj\n<< /Type /Catalog");
        // Reset before the checks and not after them: a failing QVERIFY returns at once and would
        // leave debug output on for the following tests.
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(catcher.count(QtDebugMsg, u"PDF library:"_s) > 0);
        QVERIFY(!doc);
        // The library's complaints went to the debug level, so the one warning left is the report
        // that the document is invalid.
        QCOMPARE(catcher.count(QtWarningMsg, QString()), 1);
    }
};

// QImage works without a GUI application, so a core application is enough and the tests need no
// display.
QTEST_GUILESS_MAIN(PdfDocumentTest)

#include "tst_pdfdocument.moc"
