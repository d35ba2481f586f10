// Decodes generated codes and checks what is found, what the decoder remembers and which image
// sizes and shapes it accepts. Codes are encoded in memory, turned into an image or drawn onto a
// page, and read back through a BarcodeDecoder, which caches its answers by image and requested
// types. The cache tests change pixels without the image noticing, so an old answer proves that no
// new search took place. Where one call must not answer for another, a test uses separate
// decoders. The macro has to precede the includes, because ZXing's headers adapt their text
// interface to it.
#define ZX_USE_UTF8 1

#include "formats/barcodedecoder.h"
#include "formats/barcodedecoder_p.h"
#include "shared/barcodeimage.h"

#include <QColorSpace>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Tavimo;

// Has to stand at global scope, because the macro specialises a template of Qt.
Q_DECLARE_METATYPE(BarcodeDecoder::BarcodeTypes)

namespace {
using BarcodeImage::encode;

/** A white grey-scale page in a buffer of the test's own, so the test can change
 *  the pixels behind the image's back and see whether the decoder looks again. */
class Page
{
public:
    // The pixel buffer is declared before the image and so initialised first, which the image
    // relies on: it wraps the buffer without copying it. The width is passed as line length
    // because the buffer has no padding, while QImage would otherwise expect lines aligned to 4
    // bytes. Widening to size_t before the multiplication keeps the product from overflowing int.
    Page(int width, int height)
        : m_pixels(size_t(width) * size_t(height), 0xff)
        , m_image(m_pixels.data(), width, height, width, QImage::Format_Grayscale8)
    { }

    // Writes through the buffer and not through QImage, whose writing functions would give the
    // image a new cache key. The position is that of the matrix's top left corner on the page.
    void draw(const ZXing::BitMatrix &matrix, int x0, int y0)
    {
        BarcodeImage::draw(matrix, m_pixels.data(), m_image.width(), QPoint(x0, y0));
    }
    void erase() { std::fill(m_pixels.begin(), m_pixels.end(), 0xff); }
    // A copy of this image shares the buffer and the cache key, so later calls of draw() and
    // erase() show through in it as well. The buffer belongs to the page, which has to outlive
    // such copies.
    const QImage &image() const { return m_image; }

private:
    std::vector<uchar> m_pixels;
    QImage m_image;
};

// Holds each byte value from 0 to 255 once. It contains a zero and is not valid UTF-8, so it shows
// that the length is not cut at a zero and that such content is reported as bytes, not as text.
const QByteArray binaryPayload = [] {
    QByteArray b;
    for (int i = 0; i < 256; ++i) {
        b.push_back(char(i));
    }
    return b;
}();

// An image whose lines repeat @p lines, each as many bytes as one line of the
// format holds (1 bit per pixel, dark set, for Format_Mono; 1 byte per pixel for grey).
QImage tiledImage(const QByteArray &lines, int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    if (format == QImage::Format_Mono) {
        image.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    }
    // The bytes a line really uses, rounded up for bits: 78 pixels give (78 + 7) / 8 = 10. QImage
    // aligns its lines to 4 bytes, here 12, so the copy below has to go through scanLine() line by
    // line.
    const auto lineBytes = format == QImage::Format_Mono ? (width + 7) / 8 : width;
    // The given bytes must make up at least one full line, because this count is the divisor in
    // the loop.
    const auto lineCount = lines.size() / lineBytes;
    for (int y = 0; y < height; ++y) {
        std::copy_n(lines.constData() + (y % lineCount) * lineBytes, lineBytes, image.scanLine(y));
    }
    return image;
}

constexpr auto aztec = ZXing::BarcodeFormat::Aztec;
constexpr auto qr = ZXing::BarcodeFormat::QRCode;
} // namespace

class BarcodeDecoderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDecode_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("imageFormat");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("requested");
        QTest::addColumn<int>("contentType");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("found");

        using B = BarcodeDecoder;
        const QByteArray text("TAVIMO ticket 4711");
        const QSize square(200, 200);
        const auto gray = QImage::Format_Grayscale8;
        // The parameter types turn single enumerators such as B::Aztec into BarcodeTypes; streamed
        // directly they would not have the type of the column, which Qt Test insists on. The
        // content type is a set of bits, 1 for bytes and 2 for text, so 3 means that the content
        // can be read both ways.
        const auto row
            = [&](const char *name, ZXing::BarcodeFormat f, const QByteArray &payload, bool binary, QSize size,
                  QImage::Format imageFormat, B::BarcodeTypes requested, int contentType, B::BarcodeTypes found) {
                  QTest::newRow(name) << int(f) << payload << binary << size << imageFormat << requested << contentType
                                      << found;
              };

        row("Aztec with ASCII text reads as bytes and text", aztec, text, false, square, gray, B::Aztec, 3, B::Aztec);
        // Valid UTF-8 beyond ASCII counts as text, and decodeBinary() then returns nothing
        // although a code was found.
        row("QR code with non-ASCII text reads as text only", qr, QByteArray("Zürich Hbf → Genève"), false, square,
            gray, B::QRCode, 2, B::QRCode);
        row("PDF417 with text", ZXing::BarcodeFormat::PDF417, text, false, QSize(400, 200), gray, B::PDF417, 3,
            B::PDF417);
        row("Data Matrix with text", ZXing::BarcodeFormat::DataMatrix, text, false, square, gray, B::DataMatrix, 3,
            B::DataMatrix);
        row("Code 128 with text", ZXing::BarcodeFormat::Code128, text, false, QSize(400, 80), gray, B::Code128, 3,
            B::Code128);
        // The found types name the code that was read, not the range of types that was asked for.
        row("Code 128 among all types", ZXing::BarcodeFormat::Code128, text, false, QSize(400, 80), gray, B::AnyBarcode,
            3, B::Code128);
        row("binary Aztec ticket reads as bytes only", aztec, binaryPayload, true, QSize(300, 300), gray, B::Aztec, 1,
            B::Aztec);
        row("binary QR code", qr, binaryPayload, true, QSize(300, 300), gray, B::QRCode, 1, B::QRCode);
        row("binary PDF417", ZXing::BarcodeFormat::PDF417, binaryPayload, true, QSize(600, 300), gray, B::PDF417, 1,
            B::PDF417);
        row("binary Data Matrix", ZXing::BarcodeFormat::DataMatrix, binaryPayload, true, square, gray, B::DataMatrix, 1,
            B::DataMatrix);
        row("a type that was not asked for is not found", aztec, text, false, square, gray, B::QRCode | B::PDF417, 0,
            {});
        row("RGB32 pixels", aztec, text, false, square, QImage::Format_RGB32, B::Aztec, 3, B::Aztec);
        row("ARGB32 pixels", aztec, text, false, square, QImage::Format_ARGB32, B::Aztec, 3, B::Aztec);
        row("RGB888 pixels", aztec, text, false, square, QImage::Format_RGB888, B::Aztec, 3, B::Aztec);
        row("RGBX8888 pixels", aztec, text, false, square, QImage::Format_RGBX8888, B::Aztec, 3, B::Aztec);
        row("RGBA8888 pixels", aztec, text, false, square, QImage::Format_RGBA8888, B::Aztec, 3, B::Aztec);
        row("monochrome pixels are converted", aztec, text, false, square, QImage::Format_Mono, B::Aztec, 3, B::Aztec);
        row("indexed pixels are converted", aztec, text, false, square, QImage::Format_Indexed8, B::Aztec, 3, B::Aztec);
        // The requested width of 203 is no multiple of 8: after 25 full bytes 3 pixels remain, so
        // a line ends within a byte and a wrong bit order would show there too.
        row("monochrome pixels, least significant bit first", qr, text, false, QSize(203, 203), QImage::Format_MonoLSB,
            B::QRCode, 3, B::QRCode);
    }

    void testDecode()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, payload);
        QFETCH(bool, binary);
        QFETCH(QSize, size);
        QFETCH(QImage::Format, imageFormat);
        QFETCH(BarcodeDecoder::BarcodeTypes, requested);
        QFETCH(int, contentType);
        QFETCH(BarcodeDecoder::BarcodeTypes, found);

        const auto image = BarcodeImage::image(encode(ZXing::BarcodeFormat(format), payload, binary, size))
                               .convertToFormat(imageFormat);
        // A conversion that Qt cannot do gives a null image, so this makes sure that the row tests
        // the pixel format it names.
        QCOMPARE(image.format(), imageFormat);

        BarcodeDecoder decoder;
        const auto result = decoder.decode(image, requested);
        QCOMPARE(result.contentType, contentType);
        QCOMPARE(result.foundTypes, found);
        // With both bits set the content is held as a byte array and decodeString() still has to
        // return the text. Text without the byte bit is thus the one case in which a code is found
        // but decodeBinary() stays empty.
        if (contentType & BarcodeDecoder::Result::ByteArray) {
            QCOMPARE(result.content.metaType(), QMetaType::fromType<QByteArray>());
            QCOMPARE(decoder.decodeBinary(image, requested), payload);
        } else {
            QVERIFY(decoder.decodeBinary(image, requested).isEmpty());
        }
        if (contentType & BarcodeDecoder::Result::String) {
            QCOMPARE(decoder.decodeString(image, requested), QString::fromUtf8(payload));
        } else {
            QVERIFY(decoder.decodeString(image, requested).isEmpty());
        }
    }

    void testNoRequest_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("requested");

        const auto image = BarcodeImage::image(encode(aztec, "TAVIMO ticket", false, QSize(200, 200)));
        QTest::newRow("null image") << QImage() << BarcodeDecoder::BarcodeTypes(BarcodeDecoder::AnyBarcode);
        QTest::newRow("no types") << image << BarcodeDecoder::BarcodeTypes();
        // AnyImage tells how the image is to be treated but names no type of code, so by itself it
        // asks for nothing.
        QTest::newRow("only the picture modifier") << image << BarcodeDecoder::BarcodeTypes(BarcodeDecoder::AnyImage);
    }

    void testNoRequest()
    {
        QFETCH(QImage, image);
        QFETCH(BarcodeDecoder::BarcodeTypes, requested);

        BarcodeDecoder decoder;
        const auto result = decoder.decode(image, requested);
        QCOMPARE(result.contentType, 0);
        QVERIFY(result.content.isNull());
        // No type may be recorded as tried when no search took place.
        QCOMPARE(result.triedTypes, BarcodeDecoder::BarcodeTypes());
        QVERIFY(decoder.decodeMulti(image, requested).empty());
    }

    // Images that once made the decoder throw or abort rather than find nothing.
    void testMalformed_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("requested");

        QTest::newRow("Aztec finder ring outside a tiny image")
            << tiledImage(QByteArray("\xff\xff\xff\x00\x00\xff\x00\x00\x4d\x2d\xff\xff\x00\xff\xe7\xff\x00\x00", 18), 6,
                   6, QImage::Format_Grayscale8)
            << BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Aztec | BarcodeDecoder::AnyImage);
        // A line of 78 bits takes 10 bytes, so the 20 bytes are two lines that alternate over the
        // height of 78.
        QTest::newRow("cut-out QR code with finder patterns of different sizes") << tiledImage(
            QByteArray("\xff\xff\x80\xff\x24\x2d\x8e\x00\x4d\xbb\x4d\x32\xff\xff\xff\x79\x0f\xff\xff\xbf", 20), 78, 78,
            QImage::Format_Mono) << BarcodeDecoder::BarcodeTypes(BarcodeDecoder::QRCode);

        // Thousands of Aztec centre rings (9 x 9 modules of 2 pixels) without a code around them.
        QImage rings(2000, 1500, QImage::Format_Grayscale8);
        for (int y = 0; y < rings.height(); ++y) {
            for (int x = 0; x < rings.width(); ++x) {
                // The distance from the middle of an 18 pixel tile, counted in modules of 2
                // pixels. The larger of the two directions counts, which makes the rings square.
                // At x % 18 = 8 the column gives 8 / 2 - 4 = 0, at 0 it gives 4. Rings 0, 2 and 4
                // become black, rings 1 and 3 white.
                const auto ring = std::max(std::abs((x % 18) / 2 - 4), std::abs((y % 18) / 2 - 4));
                rings.scanLine(y)[x] = ring % 2 ? 0xff : 0;
            }
        }
        QTest::newRow("a page covered with centre rings")
            << rings << BarcodeDecoder::BarcodeTypes(BarcodeDecoder::AnyBarcode | BarcodeDecoder::AnyImage);
    }

    void testMalformed()
    {
        QFETCH(QImage, image);
        QFETCH(BarcodeDecoder::BarcodeTypes, requested);

        // A new decoder for each call, so that decodeMulti() has to search by itself and cannot
        // use what decode() stored.
        QCOMPARE(BarcodeDecoder().decode(image, requested).contentType, 0);
        QVERIFY(BarcodeDecoder().decodeMulti(image, requested).empty());
    }

    void testCache()
    {
        Page page(300, 300);
        page.draw(encode(aztec, "TAVIMO ticket", false, QSize(200, 200)), 50, 50);
        const auto image = page.image();
        BarcodeDecoder decoder;

        // A search in vain for another type comes first. It is remembered for this image, but must
        // not keep the next line from searching for Aztec.
        QCOMPARE(decoder.decode(image, BarcodeDecoder::QRCode).contentType, 0);
        QCOMPARE(decoder.decodeString(image, BarcodeDecoder::Aztec), QStringLiteral("TAVIMO ticket"));

        // With the code gone, only the cache can still answer.
        page.erase();
        QCOMPARE(decoder.decodeString(image, BarcodeDecoder::Aztec), QStringLiteral("TAVIMO ticket"));
        // A remembered code also answers a wider request, although Data Matrix has not been
        // searched for yet.
        QCOMPARE(decoder.decodeString(image, BarcodeDecoder::Aztec | BarcodeDecoder::DataMatrix),
            QStringLiteral("TAVIMO ticket"));
        const auto copy = image; // copies share the cache entry
        QCOMPARE(decoder.decodeString(copy, BarcodeDecoder::Aztec), QStringLiteral("TAVIMO ticket"));

        // The Aztec code is still remembered at this point, but it does not fit the request and so
        // must not be returned.
        const auto qrResult = decoder.decode(image, BarcodeDecoder::QRCode);
        QCOMPARE(qrResult.contentType, 0);

        decoder.clearCache();
        // Without the cache the decoder sees the erased pixels, which confirms that the answers
        // above came from memory.
        QCOMPARE(decoder.decode(image, BarcodeDecoder::Aztec).contentType, 0);
    }

    void testFailureIsCached()
    {
        Page page(300, 300);
        const auto image = page.image();
        BarcodeDecoder decoder;
        QCOMPARE(decoder.decode(image, BarcodeDecoder::QRCode).contentType, 0);

        page.draw(encode(qr, "TAVIMO ticket", false, QSize(200, 200)), 50, 50);
        QCOMPARE(decoder.decode(image, BarcodeDecoder::QRCode).contentType, 0);
        // A type not yet searched for makes the decoder look again.
        QCOMPARE(decoder.decodeString(image, BarcodeDecoder::QRCode | BarcodeDecoder::Aztec),
            QStringLiteral("TAVIMO ticket"));
    }

    void testMulti()
    {
        Page page(700, 400);
        // The codes reach from 50 to 250 and from 400 to 600 across, so 150 white pixels lie
        // between them.
        page.draw(encode(qr, "first code", false, QSize(200, 200)), 50, 100);
        page.draw(encode(qr, "second code", false, QSize(200, 200)), 400, 100);
        const auto image = page.image();
        BarcodeDecoder decoder;

        const auto results = decoder.decodeMulti(image, BarcodeDecoder::QRCode);
        QStringList texts;
        for (const auto &r : results) {
            QCOMPARE(r.foundTypes, BarcodeDecoder::BarcodeTypes(BarcodeDecoder::QRCode));
            texts.push_back(r.toString());
        }
        // Sorted, so that the test does not depend on the order in which the codes are found.
        texts.sort();
        QCOMPARE(texts, (QStringList { QStringLiteral("first code"), QStringLiteral("second code") }));

        // There is no single answer for an image with several codes.
        QCOMPARE(decoder.decode(image, BarcodeDecoder::QRCode).contentType, 0);
        page.erase();
        // The page is blank by now, so both codes come from the cache. The call of decode() in
        // between has not displaced them.
        QCOMPARE(decoder.decodeMulti(image, BarcodeDecoder::QRCode).size(), 2u);
    }

    void testMultiWithoutCodes()
    {
        Page page(400, 400);
        const auto image = page.image();
        BarcodeDecoder decoder;
        QVERIFY(decoder.decodeMulti(image, BarcodeDecoder::QRCode).empty());

        page.draw(encode(qr, "late code", false, QSize(200, 200)), 100, 100);
        // An empty list is remembered like any other result, so the new code stays unseen until
        // the cache is cleared.
        QVERIFY(decoder.decodeMulti(image, BarcodeDecoder::QRCode).empty());
        decoder.clearCache();
        QCOMPARE(decoder.decodeMulti(image, BarcodeDecoder::QRCode).size(), 1u);
    }

    void testCodeOnAPage()
    {
        Page page(1000, 1000);
        // The code spans 300 to 600 across and 400 to 700 down, and so covers the centre of the
        // page at (500, 500). AnyImage in the request marks the image as a picture, whose size and
        // shape say nothing about the code in it.
        page.draw(encode(aztec, binaryPayload, true, QSize(300, 300)), 300, 400);
        BarcodeDecoder decoder;
        QCOMPARE(decoder.decodeBinary(page.image(), BarcodeDecoder::Aztec | BarcodeDecoder::AnyImage), binaryPayload);
    }

    // Scans, photos and page renders carry their ticket code anywhere, often in a corner.
    void testAztecAnywhereOnAPage_data()
    {
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<int>("codeSize"); // 0: no code
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QPointF>("where"); // share of the room around the code, from the top left
        QTest::addColumn<int>("margin");
        QTest::addColumn<QImage::Format>("imageFormat");

        const QSize landscape(2000, 1500);
        const auto row = [](const char *name, QSize page, int codeSize, bool binary, QPointF where, int margin = 60,
                             QImage::Format imageFormat = QImage::Format_Grayscale8) {
            QTest::newRow(name) << page << codeSize << binary << where << margin << imageFormat;
        };
        row("top left corner", landscape, 200, false, { 0, 0 });
        row("top right corner", landscape, 200, false, { 1, 0 });
        row("bottom left corner", landscape, 200, false, { 0, 1 });
        row("bottom right corner", landscape, 200, false, { 1, 1 });
        row("left edge", landscape, 200, false, { 0, 0.5 });
        row("right edge", landscape, 200, false, { 1, 0.5 });
        row("top edge", landscape, 200, false, { 0.5, 0 });
        row("bottom edge", landscape, 200, false, { 0.5, 1 });
        row("a little off the centre", landscape, 200, false, { 0.35, 0.6 });
        row("centre", landscape, 200, false, { 0.5, 0.5 });
        row("binary ticket in the top right corner", landscape, 300, true, { 1, 0 });
        // With no margin the code ends at the last pixel in both directions: its left side is at
        // 2000 - 200 = 1800, its top at 1500 - 200 = 1300.
        row("touching the corner of the image", landscape, 200, false, { 1, 1 }, 0);
        // The code lands at x = 60 + 0.8 * 1000 = 860 and y = 60 + 1514 = 1574, far from the
        // centre of the page.
        row("small code at the foot of an A4 page at 150 dpi", QSize(1240, 1754), 120, false, { 0.8, 1 });
        row("corner of a portrait page", QSize(1500, 2000), 250, true, { 0, 1 });
        row("corner of a small photo", QSize(640, 480), 150, false, { 1, 1 }, 20);
        row("corner of an RGB32 photo", landscape, 200, false, { 1, 1 }, 60, QImage::Format_RGB32);
        row("corner of an RGB888 photo", landscape, 200, false, { 0, 1 }, 60, QImage::Format_RGB888);
        row("no code", landscape, 0, false, {});
    }

    void testAztecAnywhereOnAPage()
    {
        QFETCH(QSize, pageSize);
        QFETCH(int, codeSize);
        QFETCH(bool, binary);
        QFETCH(QPointF, where);
        QFETCH(int, margin);
        QFETCH(QImage::Format, imageFormat);

        Page page(pageSize.width(), pageSize.height());
        const QByteArray payload = binary ? binaryPayload : QByteArray("TAVIMO ticket 4711");
        if (codeSize > 0) {
            const auto matrix = encode(aztec, payload, binary, QSize(codeSize, codeSize));
            // The room for moving the code, once its own size and the margins on both sides are
            // taken off. A code of 200 on a page of 2000 x 1500 has 1680 and 1180 pixels, so { 1,
            // 0 } puts it at (1740, 60) and { 0.35, 0.6 } at (648, 768). The matrix is measured
            // instead of taking the requested size, so the margins hold even if the encoder
            // returns another size.
            const int roomX = pageSize.width() - matrix.width() - 2 * margin;
            const int roomY = pageSize.height() - matrix.height() - 2 * margin;
            page.draw(matrix, margin + qRound(where.x() * roomX), margin + qRound(where.y() * roomY));
        }

        const auto image = page.image().convertToFormat(imageFormat);
        BarcodeDecoder decoder;
        const auto result = decoder.decode(image, BarcodeDecoder::Aztec | BarcodeDecoder::AnyImage);
        QCOMPARE(result.toByteArray(), codeSize > 0 ? payload : QByteArray());
        QCOMPARE(result.foundTypes, BarcodeDecoder::BarcodeTypes(codeSize > 0 ? BarcodeDecoder::Aztec : 0));

        // As the image processor asks for a picture: every code of every type.
        BarcodeDecoder multiDecoder;
        // A second decoder, so that this search cannot be answered from what decode() stored for
        // the same image.
        const auto results = multiDecoder.decodeMulti(image, BarcodeDecoder::AnyBarcode | BarcodeDecoder::AnyImage);
        // One result and not two: a code that is reached in more than one way must not be listed
        // twice. The check also protects front() below from an empty list, because a failed
        // QCOMPARE leaves the function.
        QCOMPARE(results.size(), codeSize > 0 ? 1u : 0u);
        if (codeSize > 0) {
            QCOMPARE(results.front().toByteArray(), payload);
            QCOMPARE(results.front().foundTypes, BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Aztec));
        }
    }

    void testAztecInACornerBesideAQRCode()
    {
        Page page(2000, 1500);
        // The QR code covers the centre of the page at (1000, 750), while the Aztec code lies in
        // the top right corner. Finding the first must not end the search for the second.
        page.draw(encode(qr, "centre code", false, QSize(200, 200)), 900, 650);
        page.draw(encode(aztec, "corner code", false, QSize(200, 200)), 1740, 60);
        BarcodeDecoder decoder;
        QStringList texts;
        for (const auto &r : decoder.decodeMulti(page.image(), BarcodeDecoder::AnyBarcode | BarcodeDecoder::AnyImage)) {
            texts.push_back(r.toString());
        }
        texts.sort();
        QCOMPARE(texts, (QStringList { QStringLiteral("centre code"), QStringLiteral("corner code") }));
    }

    // The search away from the centre is remembered like any other: with the pixels
    // changed behind the decoder's back, only the cache can give these answers.
    void testOffCentreSearchIsCached()
    {
        const auto code = encode(aztec, "corner code", false, QSize(200, 200));
        const auto requested = BarcodeDecoder::Aztec | BarcodeDecoder::AnyImage;
        Page page(2000, 1500);
        // The bottom left corner, 60 pixels from both edges: 1500 - 60 - 200 = 1240.
        page.draw(code, 60, 1240);
        BarcodeDecoder decoder;
        BarcodeDecoder multiDecoder;
        // Each decoder makes one kind of call, so the single and the multiple search both have to
        // find the code themselves and fill a cache of their own.
        QCOMPARE(decoder.decodeString(page.image(), requested), QStringLiteral("corner code"));
        QCOMPARE(multiDecoder.decodeMulti(page.image(), requested).size(), 1u);

        page.erase();
        const auto again = decoder.decode(page.image(), requested);
        QCOMPARE(again.toString(), QStringLiteral("corner code"));
        QCOMPARE(again.foundTypes, BarcodeDecoder::BarcodeTypes(BarcodeDecoder::Aztec));
        const auto multiAgain = multiDecoder.decodeMulti(page.image(), requested);
        QCOMPARE(multiAgain.size(), 1u);
        QCOMPARE(multiAgain.front().toString(), QStringLiteral("corner code"));

        // A search in vain is not repeated either.
        decoder.clearCache();
        multiDecoder.clearCache();
        // The page is still blank, so these two calls store a failure. The code drawn afterwards
        // has to stay unseen, which shows that neither decoder searches again.
        QCOMPARE(decoder.decode(page.image(), requested).contentType, 0);
        QVERIFY(multiDecoder.decodeMulti(page.image(), requested).empty());
        page.draw(code, 60, 1240);
        QCOMPARE(decoder.decode(page.image(), requested).contentType, 0);
        QVERIFY(multiDecoder.decodeMulti(page.image(), requested).empty());
    }

    // The grey pixels the library is given must stay those of Qt's own conversion of
    // @p reference: the image itself, or where Qt reads from outside a palette, the image
    // with the colours Qt gives such a palette when converting to RGB.
    void testGreyImage_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QImage>("reference");

        // Every byte differs from its neighbours, so every palette index and bit pattern occurs.
        const auto patterned = [](QImage::Format format, int width, const QList<QRgb> &colours) {
            QImage image(width, 11, format);
            image.setColorTable(colours);
            for (int y = 0; y < image.height(); ++y) {
                // Covers the padding too, so no byte of the image stays undefined: 77 bits need 10
                // bytes, but the line has 12.
                for (qsizetype i = 0; i < image.bytesPerLine(); ++i) {
                    image.scanLine(y)[i] = uchar(i * 37 + y * 101);
                }
            }
            return image;
        };
        // Setting the colour space labels the image and converts nothing: the same bytes and
        // colours get another meaning. The image is passed by value, so the caller's stays as it
        // was.
        const auto inSpace = [](QImage image, QColorSpace::NamedColorSpace space) {
            image.setColorSpace(space);
            return image;
        };
        // Keeps the indexes and replaces just the palette. This gives the reference for an image
        // whose indexes reach beyond its own colours.
        const auto withColours = [](QImage image, const QList<QRgb> &colours) {
            image.setColorTable(colours);
            return image;
        };
        const QList<QRgb> blackOnWhite { qRgb(255, 255, 255), qRgb(0, 0, 0) };
        QList<QRgb> palette;
        QList<QRgb> greys;
        for (int i = 0; i < 256; ++i) {
            // The factors are odd, so each channel takes each value from 0 to 255 once. Entry 10
            // has red 730 % 256 = 218, green 245, blue 1510 % 256 = 230 and alpha 290 % 256 = 34.
            // Channels with such different values make a mix-up visible in the grey.
            palette.push_back(qRgba(i * 73 % 256, 255 - i, i * 151 % 256, i * 29 % 256));
            greys.push_back(qRgb(i, i, i));
        }
        const QList<QRgb> threeColours { qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 30, 30) };
        auto paddedWithBlack = threeColours;
        // Entries 3 to 255 become opaque black, while the three colours stay in place.
        paddedWithBlack.resize(256, qRgb(0, 0, 0));

        // Here the image is its own reference, so the decoder's conversion has to equal Qt's
        // direct one. Rows whose bytes point outside the palette are written out further down with
        // a second image.
        const auto row = [](const char *name, const QImage &image) { QTest::newRow(name) << image << image; };
        row("black on white bits", patterned(QImage::Format_Mono, 77, blackOnWhite));
        row("white on black bits", patterned(QImage::Format_Mono, 77, { qRgb(0, 0, 0), qRgb(255, 255, 255) }));
        row("bits, least significant first", patterned(QImage::Format_MonoLSB, 77, blackOnWhite));
        row("black on white bits in sRGB",
            inSpace(patterned(QImage::Format_Mono, 77, blackOnWhite), QColorSpace::SRgb));
        row("black on white bits in a wide colour space",
            inSpace(patterned(QImage::Format_Mono, 77, blackOnWhite), QColorSpace::ProPhotoRgb));
        row("coloured bits with alpha",
            patterned(QImage::Format_Mono, 64, { qRgba(200, 30, 30, 128), qRgba(20, 200, 90, 255) }));
        // Set bits refer to entry 1, which a table of one colour does not have. For bits Qt's own
        // conversion of the image remains the reference even then, unlike for the byte palettes
        // below.
        row("bits with one colour", patterned(QImage::Format_MonoLSB, 9, { qRgb(90, 10, 200) }));
        row("bits without colours", patterned(QImage::Format_Mono, 9, {}));
        row("a column of bits", patterned(QImage::Format_Mono, 1, blackOnWhite));
        row("bits in a wide colour space",
            inSpace(
                patterned(QImage::Format_Mono, 30, { qRgb(200, 30, 30), qRgb(20, 90, 200) }), QColorSpace::DisplayP3));
        row("grey palette", patterned(QImage::Format_Indexed8, 300, greys));
        row("colour palette with alpha", patterned(QImage::Format_Indexed8, 300, palette));
        row("palette in a wide colour space",
            inSpace(patterned(QImage::Format_Indexed8, 300, palette), QColorSpace::AdobeRgb));
        row("RGB pixels", patterned(QImage::Format_RGB16, 30, {}));
        const auto shortPalette = patterned(QImage::Format_Indexed8, 300, threeColours);
        QTest::newRow("indexes beyond the palette are black")
            << shortPalette << withColours(shortPalette, paddedWithBlack);
        auto sixteenPadded = palette.mid(0, 16);
        // Entries 16 to 255 are opaque black, while the first 16 keep their differing alpha
        // values.
        sixteenPadded.resize(256, qRgb(0, 0, 0));
        const auto sixteenColours = patterned(QImage::Format_Indexed8, 300, palette.mid(0, 16));
        QTest::newRow("sixteen colours with alpha") << sixteenColours << withColours(sixteenColours, sixteenPadded);
        auto blackOnWhitePadded = blackOnWhite;
        blackOnWhitePadded.resize(256, qRgb(0, 0, 0));
        const auto blackAndWhitePalette = patterned(QImage::Format_Indexed8, 300, blackOnWhite);
        QTest::newRow("black and white palette")
            << blackAndWhitePalette << withColours(blackAndWhitePalette, blackOnWhitePadded);
        // Without a single colour an index does not turn black but stands for its own grey level:
        // index 195 has to come out as qRgb(195, 195, 195) does.
        const auto noPalette = patterned(QImage::Format_Indexed8, 300, {});
        QTest::newRow("a palette without colours is grey") << noPalette << withColours(noPalette, greys);
    }

    void testGreyImage()
    {
        QFETCH(QImage, image);
        QFETCH(QImage, reference);
        const auto grey = Internal::toGreyImage(image);
        QCOMPARE(grey.format(), QImage::Format_Grayscale8);
        // The comparison has no tolerance: one pixel that is off by one grey level fails the row.
        QCOMPARE(grey, reference.convertToFormat(QImage::Format_Grayscale8));
    }

    void testTooLarge_data()
    {
        QTest::addColumn<QSize>("size");
        // The first size is long but has just 600,030 pixels. The second has 40,960,000 pixels,
        // although neither of its sides comes near 20,001.
        QTest::newRow("too wide") << QSize(20'001, 30);
        QTest::newRow("too many pixels") << QSize(6400, 6400);
    }

    void testTooLarge()
    {
        QFETCH(QSize, size);
        QImage image(size, QImage::Format_Grayscale8);
        // A new QImage has undefined pixels, so filling it gives each run the same content.
        image.fill(Qt::white);
        const auto requested = BarcodeDecoder::AnyBarcode | BarcodeDecoder::AnyImage;
        BarcodeDecoder decoder;
        const auto result = decoder.decode(image, requested);
        QCOMPARE(result.contentType, 0);
        QVERIFY(decoder.decodeMulti(image, requested).empty());
    }

    void testPlausibleSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("requested");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("expected");

        const BarcodeDecoder::BarcodeTypes any(BarcodeDecoder::AnyBarcode);
        const auto anyImage = any | BarcodeDecoder::AnyImage;
        QTest::newRow("longer side below 27") << 26 << 11 << any << BarcodeDecoder::BarcodeTypes();
        // Both limits belong to the accepted range: one pixel less on either side, 26 or 10,
        // empties the request.
        QTest::newRow("27 by 11 is the smallest") << 27 << 11 << any << any;
        QTest::newRow("shorter side below 11") << 27 << 10 << any << BarcodeDecoder::BarcodeTypes();
        QTest::newRow("2200 is too large for a cut-out code") << 300 << 2200 << any << BarcodeDecoder::BarcodeTypes();
        // The size that fails for a cut-out code passes here, and the request comes back unchanged
        // with the modifier still set.
        QTest::newRow("a picture may be large") << 300 << 2200 << anyImage << anyImage;
    }

    void testPlausibleSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(BarcodeDecoder::BarcodeTypes, requested);
        QFETCH(BarcodeDecoder::BarcodeTypes, expected);
        QCOMPARE(BarcodeDecoder::isPlausibleSize(width, height, requested), expected);
    }

    void testPlausibleAspectRatio_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("requested");
        QTest::addColumn<BarcodeDecoder::BarcodeTypes>("expected");

        using B = BarcodeDecoder;
        const B::BarcodeTypes any(B::AnyBarcode);
        QTest::newRow("square keeps the square codes") << 100 << 100 << any << (B::Aztec | B::QRCode | B::DataMatrix);
        QTest::newRow("3:1 keeps PDF417 and the linear codes") << 300 << 100 << any << (B::PDF417 | B::Any1D);
        QTest::newRow("7:1 keeps the linear codes") << 700 << 100 << any << B::BarcodeTypes(B::Any1D);
        QTest::newRow("9:1 keeps nothing") << 900 << 100 << any << B::BarcodeTypes();
        // The shape of a picture says nothing about the shape of a code within it, so with
        // AnyImage no type is dropped.
        QTest::newRow("a picture keeps everything") << 100 << 100 << (any | B::AnyImage) << (any | B::AnyImage);
        // A height of 0 has no ratio, so this case has to be settled without dividing by it.
        QTest::newRow("an empty side keeps nothing") << 100 << 0 << any << B::BarcodeTypes();
    }

    void testPlausibleAspectRatio()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(BarcodeDecoder::BarcodeTypes, requested);
        QFETCH(BarcodeDecoder::BarcodeTypes, expected);
        QCOMPARE(BarcodeDecoder::isPlausibleAspectRatio(width, height, requested), expected);
        // The combined check must equal the intersection of the two single ones: a type stays just
        // when size and shape both allow it. At 100 by 100 the size passes, so what remains is
        // what the square shape keeps.
        QCOMPARE(BarcodeDecoder::maybeBarcode(width, height, requested),
            BarcodeDecoder::isPlausibleSize(width, height, requested) & expected);
    }
};

QTEST_GUILESS_MAIN(BarcodeDecoderTest)

#include "tst_barcodedecoder.moc"
