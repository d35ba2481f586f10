// Checks the barcode functions that scripts can call, from the image in a PDF to the value seen in
// JavaScript. Each decoding row generates a barcode, draws it as the only image of a one-page PDF,
// hands the loaded image to the script engine as the global img and compares the outcome of one
// expression as text. A second test passes values that are no images. The macro comes before the
// includes because it can only affect headers that are read after it.
#define ZX_USE_UTF8 1

#include "engine/extractorengine.h"
#include "formats/pdfdocument.h"
#include "formats/pdfimage.h"
#include "formats/pdfpage.h"
#include "scripting/extractorscriptengine.h"
#include "shared/barcodeimage.h"
#include "shared/pdfwriter.h"

#include <QJSEngine>
#include <QTest>

#include <memory>

using namespace Tavimo;

namespace {
// The length is given because the data starts with a zero byte, where a plain C string would end:
// 5 escaped bytes and 7 characters make 12. Bytes such as 0xfe are not valid UTF-8, so the test
// compares Base64 text.
const QByteArray binaryPayload("\x00\x01\x80\xfe\xff binary", 12);

// One page showing the code as one grey image at @p shown points.
QByteArray pdfWithImage(const ZXing::BitMatrix &code, QSize shown)
{
    using PdfWriter::stream;
    // The objects refer to each other by number, which follows their position in this list:
    // catalog 1, page tree 2, page 3, drawing commands 4, image 5. Moving an entry means changing
    // the references too.
    return PdfWriter::document({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /XObject << /Im1 5 0 R >> "
        ">> >>",
        stream({}, PdfWriter::drawImage("Im1", shown.width(), shown.height())),
        PdfWriter::grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code)),
    });
}
} // namespace

class JsApiBarcodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The pixels column is the size of the generated image, shown is the size it is drawn at on
    // the page. Changing only the latter alters the shape on the page while the pixels remain
    // readable.
    void decode_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        using F = ZXing::BarcodeFormat;
        const QSize square(100, 100);
        QTest::newRow("QR code") << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << square
                                 << "Barcode.decodeQR(img)"
                                 << "QR TICKET 123";
        QTest::newRow("Aztec code") << int(F::Aztec) << QByteArray("AZTEC TICKET") << false << QSize(120, 120) << square
                                    << "Barcode.decodeAztec(img)"
                                    << "AZTEC TICKET";
        QTest::newRow("Aztec code as bytes")
            << int(F::Aztec) << binaryPayload << true << QSize(120, 120) << square
            << "ByteArray.toBase64(Barcode.decodeAztecBinary(img))" << QString::fromLatin1(binaryPayload.toBase64());
        QTest::newRow("Data Matrix") << int(F::DataMatrix) << QByteArray("DM TICKET") << false << QSize(100, 100)
                                     << square << "Barcode.decodeDataMatrix(img)"
                                     << "DM TICKET";
        // The one wide code: 240 by 80 points is three times as wide as high, and this shape has
        // to be accepted for PDF417.
        QTest::newRow("PDF417") << int(F::PDF417) << QByteArray("PDF417 TICKET") << false << QSize(360, 120)
                                << QSize(240, 80) << "Barcode.decodePdf417(img)"
                                << "PDF417 TICKET";
        // The image holds a readable code in a fitting shape, so the empty text comes from the
        // requested type alone.
        QTest::newRow("asking for another type finds nothing")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << square
            << "Barcode.decodeAztec(img)"
            << "";
        // The square code is stretched to 200 by 60 points, which no longer looks like a QR code.
        // The result is an empty text, not an error.
        QTest::newRow("shape the pre-filter rejects is not decoded")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << QSize(200, 60)
            << "Barcode.decodeQR(img)"
            << "";
        // The same image at the same size as in the row above is decoded here, which shows that
        // the filter and not the image caused the empty result there.
        QTest::newRow("any barcode skips the pre-filter")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << QSize(200, 60)
            << "Barcode.decodeAnyBarcode(img)"
            << "QR TICKET 123";
        // The binary function signals failure with undefined rather than an empty text, and
        // String() makes that comparable.
        QTest::newRow("Aztec bytes rejected by the pre-filter are undefined")
            << int(F::Aztec) << binaryPayload << true << QSize(120, 120) << QSize(200, 60)
            << "String(Barcode.decodeAztecBinary(img))"
            << "undefined";
    }
    void decode()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, payload);
        QFETCH(bool, binary);
        QFETCH(QSize, pixels);
        QFETCH(QSize, shown);
        QFETCH(QString, script);
        QFETCH(QString, expected);

        const auto code = BarcodeImage::encode(ZXing::BarcodeFormat(format), payload, binary, pixels);
        // The document is kept for the whole test because the image given to the script comes from
        // it.
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pdfWithImage(code, shown)));
        QVERIFY(doc);
        // Makes sure the generated PDF was understood, before image 0 is taken from it.
        QCOMPARE(doc->page(0).imageCount(), 1);

        ExtractorEngine engine;
        auto js = engine.scriptEngine()->jsEngine();
        js->globalObject().setProperty(
            QStringLiteral("img"), js->toScriptValue(QVariant::fromValue(doc->page(0).image(0))));
        const auto result = js->evaluate(script);
        // A thrown script error comes back as a normal return value, so it is checked first to
        // report its text.
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toString(), expected);
    }

    // Wrong arguments must not throw: the text functions give an empty string and the binary one
    // gives undefined.
    void notAnImage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text instead of an image") << "Barcode.decodeQR('not an image')"
                                                  << "";
        QTest::newRow("nothing instead of an image") << "Barcode.decodeAnyBarcode(undefined)"
                                                     << "";
        QTest::newRow("bytes of an image that is not one") << "String(Barcode.decodeAztecBinary({}))"
                                                           << "undefined";
    }
    void notAnImage()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        ExtractorEngine engine;
        const auto result = engine.scriptEngine()->jsEngine()->evaluate(script);
        // Stricter than comparing text alone, as toString() would also turn an error object or
        // undefined into a string.
        QVERIFY(result.isString());
        QCOMPARE(result.toString(), expected);
    }
};

QTEST_GUILESS_MAIN(JsApiBarcodeTest)
#include "tst_jsapibarcode.moc"
