// Draws barcodes into images, passes them on as PNG data and checks which child nodes the image
// processor finds. The image size and the full page hint decide whether the search runs and
// whether it stops at the first code; the payload decides whether a child is plain text, a
// recognised document inside a node of its raw bytes, or those bytes alone. Expected trees are
// strings in which square brackets hold the children. The macro has to stand above the includes,
// or the barcode headers they pull in would not see it.
#define ZX_USE_UTF8 1

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "shared/barcodeimage.h"
#include "shared/nodetree.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// One barcode to draw. The binary flag is handed to the encoder along with the payload, to tell
// raw bytes from text.
struct Code
{
    ZXing::BarcodeFormat format;
    QByteArray payload;
    bool binary;
};

QImage codeImage(const Code &code)
{
    return BarcodeImage::image(BarcodeImage::encode(code.format, code.payload, code.binary, QSize(300, 300), 10));
}

/** A white page of @p size with the codes side by side. */
QImage page(QSize size, const QList<Code> &codes)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Codes start 100 pixels from the left with gaps of 100, so after one that is 300 wide the
    // next begins at 500. Nothing checks the page width: a code that does not fit is cut off by
    // the painter.
    int x = 100;
    for (const auto &code : codes) {
        const auto img = codeImage(code);
        painter.drawImage(x, 100, img);
        x += img.width() + 100;
    }
    return image;
}

const QByteArray binaryPayload = [] {
    QByteArray b;
    for (int i = 0; i < 64; ++i) {
        // The product is cut to one byte, so 37 * 7 = 259 becomes 3. The values include a null
        // byte and many above 127, which keeps the payload from passing as text.
        b.push_back(char(i * 7));
    }
    return b;
}();
} // namespace

Q_DECLARE_METATYPE(Code)

class ImageDocumentProcessorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testBarcodeChildren_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("scanFullPage");
        QTest::addColumn<QString>("tree");

        const Code url { ZXing::BarcodeFormat::QRCode, "https://example.com/ticket/12345", false };
        const Code jsonLd { ZXing::BarcodeFormat::QRCode, R"({"@type":"Event","name":"Concert"})", false };
        const Code binary { ZXing::BarcodeFormat::Aztec, binaryPayload, true };
        const Code tiny { ZXing::BarcodeFormat::QRCode, "abc", false };

        QTest::newRow("web address is a plain text child")
            << codeImage(url) << false << u"internal/qimage[text/plain]"_s;
        QTest::newRow("recognised document is wrapped in its raw bytes")
            << codeImage(jsonLd) << false << u"internal/qimage[application/octet-stream[application/ld+json]]"_s;
        QTest::newRow("unrecognised binary is a plain binary child")
            << codeImage(binary) << false << u"internal/qimage[application/octet-stream]"_s;
        // Three bytes are too few for a document node, so only the node with the raw bytes
        // remains, without a child.
        QTest::newRow("payload too short for a node leaves the wrapper alone")
            << codeImage(tiny) << false << u"internal/qimage[application/octet-stream]"_s;
        // The code is the same one that is found in the first row. The page size alone keeps it
        // from being searched, and the next row lifts that with the hint.
        QTest::newRow("photo sized image is not searched")
            << page({ 2400, 1800 }, { url }) << false << u"internal/qimage"_s;
        QTest::newRow("photo sized image is searched for every code on request") << page({ 2400, 1800 },
            { url, jsonLd }) << true << u"internal/qimage[text/plain,application/octet-stream[application/ld+json]]"_s;
        QTest::newRow("only the first code without the request")
            << page({ 1000, 800 }, { url, jsonLd }) << false << u"internal/qimage[text/plain]"_s;
    }

    void testBarcodeChildren()
    {
        QFETCH(QImage, image);
        QFETCH(bool, scanFullPage);
        QFETCH(QString, tree);

        ExtractorEngine engine;
        if (scanFullPage) {
            engine.setHints(ExtractorEngine::ScanFullPageImages);
        }
        // Going through PNG bytes makes the factory recognise and decode the image as it would a
        // real file.
        auto node = engine.documentNodeFactory()->createNode(BarcodeImage::png(image));
        QVERIFY(!node.isNull());
        node.processor()->expandChildren(node, &engine);
        QCOMPARE(nodeTree(node), tree);
    }

    void testRawContentKeptInWrapper()
    {
        ExtractorEngine engine;
        const QByteArray payload = R"({"@type":"Event","name":"Concert"})";
        auto node = engine.documentNodeFactory()->createNode(
            BarcodeImage::png(codeImage({ ZXing::BarcodeFormat::QRCode, payload, false })));
        node.processor()->expandChildren(node, &engine);
        QCOMPARE(node.childNodes().size(), 1u);
        QCOMPARE(node.childNodes()[0].content().toByteArray(), payload);
    }

    void testAlreadyExpandedImageIsNotSearched()
    {
        ExtractorEngine engine;
        const auto factory = engine.documentNodeFactory();
        auto node = factory->createNode(
            BarcodeImage::png(codeImage({ ZXing::BarcodeFormat::QRCode, "https://example.com/a", false })));
        // A child is added before expansion. If the image were searched all the same, the code's
        // address would show up as a second text/plain child.
        node.appendChild(factory->createNode(QByteArray("found before"), {}, u"text/plain"));
        node.processor()->expandChildren(node, &engine);
        QCOMPARE(nodeTree(node), u"internal/qimage[text/plain]"_s);
        QCOMPARE(node.childNodes()[0].content().toString(), u"found before"_s);
    }

    void testUndecodableImage()
    {
        ExtractorDocumentNodeFactory factory;
        // The PNG signature is intact and the type is given, so only the decoding can fail, and it
        // has to give a null node instead of an empty image.
        const auto node = factory.createNode(QByteArray("\x89PNG\r\n\x1a\n broken"), {}, u"image/png");
        QVERIFY(node.isNull());
    }
};

// Painting into a QImage works without a GUI application as long as no text or pixmap is drawn.
QTEST_GUILESS_MAIN(ImageDocumentProcessorTest)

#include "tst_imagedocumentprocessor.moc"
