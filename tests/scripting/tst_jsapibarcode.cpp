#define ZX_USE_UTF8 1

#include "engine/extractorengine.h"
#include "formats/pdfdocument.h"
#include "formats/pdfimage.h"
#include "formats/pdfpage.h"
#include "scripting/extractorscriptengine.h"

#include <QJSEngine>
#include <QTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <memory>

using namespace Tavimo;

namespace {
const QByteArray binaryPayload("\x00\x01\x80\xfe\xff binary", 12);

// Grey pixels, one byte each, of the code drawn by ZXing's writer.
QByteArray codePixels(ZXing::BarcodeFormat format, const QByteArray &payload, bool binary, QSize size, QSize *pixelSize)
{
    ZXing::MultiFormatWriter writer(format);
    std::wstring content;
    if (binary) {
        writer.setEncoding(ZXing::CharacterSet::BINARY);
        for (const auto c : payload) {
            content.push_back(wchar_t(static_cast<unsigned char>(c)));
        }
    } else {
        content = QString::fromUtf8(payload).toStdWString();
    }
    const auto matrix = writer.encode(content, size.width(), size.height());
    QByteArray pixels;
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            pixels.push_back(matrix.get(x, y) ? '\0' : '\xff');
        }
    }
    *pixelSize = QSize(matrix.width(), matrix.height());
    return pixels;
}

QByteArray stream(const QByteArray &dict, const QByteArray &data)
{
    return "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// One page showing one grey image at @p shown points.
QByteArray pdfWithImage(const QByteArray &pixels, QSize pixelSize, QSize shown)
{
    const QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /XObject << /Im1 5 0 R >> "
        ">> >>",
        stream({},
            "q " + QByteArray::number(shown.width()) + " 0 0 " + QByteArray::number(shown.height())
                + " 50 50 cm /Im1 Do Q\n"),
        stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(pixelSize.width()) + " /Height "
                + QByteArray::number(pixelSize.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
            pixels),
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const auto xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const auto offset : offsets) {
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
} // namespace

class JsApiBarcodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("PDF417") << int(F::PDF417) << QByteArray("PDF417 TICKET") << false << QSize(360, 120)
                                << QSize(240, 80) << "Barcode.decodePdf417(img)"
                                << "PDF417 TICKET";
        QTest::newRow("asking for another type finds nothing")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << square
            << "Barcode.decodeAztec(img)"
            << "";
        QTest::newRow("shape the pre-filter rejects is not decoded")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << QSize(200, 60)
            << "Barcode.decodeQR(img)"
            << "";
        QTest::newRow("any barcode skips the pre-filter")
            << int(F::QRCode) << QByteArray("QR TICKET 123") << false << QSize(120, 120) << QSize(200, 60)
            << "Barcode.decodeAnyBarcode(img)"
            << "QR TICKET 123";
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

        QSize pixelSize;
        const auto data = codePixels(ZXing::BarcodeFormat(format), payload, binary, pixels, &pixelSize);
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pdfWithImage(data, pixelSize, shown)));
        QVERIFY(doc);
        QCOMPARE(doc->page(0).imageCount(), 1);

        ExtractorEngine engine;
        auto js = engine.scriptEngine()->jsEngine();
        js->globalObject().setProperty(
            QStringLiteral("img"), js->toScriptValue(QVariant::fromValue(doc->page(0).image(0))));
        const auto result = js->evaluate(script);
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toString(), expected);
    }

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
        QVERIFY(result.isString());
        QCOMPARE(result.toString(), expected);
    }
};

QTEST_GUILESS_MAIN(JsApiBarcodeTest)
#include "tst_jsapibarcode.moc"
