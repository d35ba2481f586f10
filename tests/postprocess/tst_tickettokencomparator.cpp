/*
 * Checks when two ticket tokens, passed as QVariants, count as the same ticket. One table covers
 * missing tokens, texts, ticket URLs, raw bytes and UIC 918.3 barcodes, the last assembled from
 * records with Uic9183Writer. The test slot compares each row in both directions, so the relation
 * has to be symmetric whichever side is shorter or missing.
 */
#include "postprocess/tickettokencomparator.h"
#include "shared/uic9183writer.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class TicketTokenComparatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testIsSame_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<bool>("same");

        QTest::newRow("equal texts") << QVariant(u"ABC123"_s) << QVariant(u"ABC123"_s) << true;
        // A token that is a prefix of the other counts as the same, since a source may cut it
        // short. "ABC123" and "ABC124" further down have equal length and differ, so neither is a
        // prefix.
        QTest::newRow("text cut short by one source") << QVariant(u"ABC123"_s) << QVariant(u"ABC123XYZ"_s) << true;
        QTest::newRow("texts differing in case") << QVariant(u"abc123"_s) << QVariant(u"ABC123"_s) << true;
        QTest::newRow("texts sharing only a prefix") << QVariant(u"ABC123"_s) << QVariant(u"ABC124"_s) << false;
        // The empty text is a prefix of every text, so it follows the same rule.
        QTest::newRow("empty text matches any") << QVariant(QString()) << QVariant(u"ABC"_s) << true;
        QTest::newRow("missing token matches text") << QVariant() << QVariant(u"ABC"_s) << true;
        QTest::newRow("missing token matches bytes") << QVariant(QByteArray("\x01\x02", 2)) << QVariant() << true;
        // The characters are identical, but text and bytes are not converted into each other for
        // the comparison.
        QTest::newRow("text against bytes") << QVariant(u"ABC"_s) << QVariant(QByteArray("ABC")) << false;

        // For these URLs the path alone decides: host ending and query differ here and the tokens
        // still match.
        QTest::newRow("bus ticket URLs with different queries")
            << QVariant(u"https://shop.flixbus.de/pdfqr/1234567890/abcdef?lang=de"_s)
            << QVariant(u"https://shop.flixbus.com/pdfqr/1234567890/abcdef?lang=en&x=1"_s) << true;
        QTest::newRow("bus ticket URLs with different paths")
            << QVariant(u"https://shop.flixbus.de/pdfqr/1234567890/abcdef"_s)
            << QVariant(u"https://shop.flixbus.de/pdfqr/1234567891/abcdef"_s) << false;
        // the path is compared decoded, so an escaped and a plain path are one ticket
        QTest::newRow("bus ticket URL path escaped in one")
            << QVariant(u"https://shop.flixbus.de/pdfqr/12%2034"_s)
            << QVariant(u"https://shop.flixbus.de/pdfqr/12 34"_s) << true;
        // among these URLs one cut off is no longer the same ticket
        QTest::newRow("bus ticket URL with a longer path")
            << QVariant(u"https://shop.flixbus.de/pdfqr/123"_s) << QVariant(u"https://shop.flixbus.de/pdfqr/1234"_s)
            << false;
        // For other hosts the query takes part, and as the texts differ in their last character
        // neither is a prefix of the other.
        QTest::newRow("other URLs compared as text")
            << QVariant(u"https://example.com/t/1?a=1"_s) << QVariant(u"https://example.com/t/1?a=2"_s) << false;

        // The sizes are given explicitly because the data starts with a NUL, where a C string
        // would end.
        QTest::newRow("equal bytes") << QVariant(QByteArray("\x00\x01\x02", 3))
                                     << QVariant(QByteArray("\x00\x01\x02", 3)) << true;
        QTest::newRow("bytes cut short") << QVariant(QByteArray("\x00\x01", 2))
                                         << QVariant(QByteArray("\x00\x01\x02", 3)) << true;
        QTest::newRow("empty bytes match any") << QVariant(QByteArray()) << QVariant(QByteArray("\x00\x01", 2)) << true;
        // Unlike texts, bytes are compared with case, as a different byte value means different
        // data.
        QTest::newRow("bytes compared with case")
            << QVariant(QByteArray("abc")) << QVariant(QByteArray("ABC")) << false;
        QTest::newRow("different bytes") << QVariant(QByteArray("\x00\x01", 2)) << QVariant(QByteArray("\x00\x02", 2))
                                         << false;

        using TestSupport::Uic9183Writer;
        // Building blocks for the barcode rows. Records are plain byte arrays, so joining them
        // with + in a chosen order sets their order inside the compressed message.
        const auto head = Uic9183Writer::head("1080", "ABC123");
        const auto layout = Uic9183Writer::layout({ { 0, 0, 10, u"Fahrkarte"_s } });
        const auto vendor = [](const QByteArray &content) { return Uic9183Writer::record("0080VU", 1, content); };
        const auto uic = [](const QByteArray &payload) { return QVariant(Uic9183Writer::barcode(payload)); };
        QTest::newRow("UIC 918.3 records in another order")
            << uic(head + layout + vendor("a")) << uic(vendor("a") + layout + head) << true;
        // Two things differ here: the place of the 0080VU record and its content. Neither may
        // separate the tickets, whereas other content in the head record does in the next row.
        QTest::newRow("UIC 918.3 records differing in the rewritten vendor record")
            << uic(head + vendor("issue 1") + layout) << uic(head + layout + vendor("issue 2")) << true;
        QTest::newRow("UIC 918.3 record with other content")
            << uic(head + layout) << uic(Uic9183Writer::head("1080", "ABC124") + layout) << false;
        // The prefix rule does not extend to records: a record present on one side only makes the
        // tickets different.
        QTest::newRow("UIC 918.3 record missing in one") << uic(head + layout) << uic(QByteArray(head)) << false;
        // The two barcodes are built alike except for the last argument, which changes the
        // signature. The header is compared without it.
        QTest::newRow("UIC 918.3 headers differing in signature only")
            << QVariant(
                   Uic9183Writer::barcodeWithMessage(Uic9183Writer::compress(head), 1, 50, "#UT", "1080", "00001", 'S'))
            << QVariant(
                   Uic9183Writer::barcodeWithMessage(Uic9183Writer::compress(head), 1, 50, "#UT", "1080", "00001", 'T'))
            << true;
        // The message is the same on both sides, yet "00001" against "00002" in the header is
        // enough to tell the tickets apart.
        QTest::newRow("UIC 918.3 headers with other keys")
            << QVariant(Uic9183Writer::barcodeWithMessage(Uic9183Writer::compress(head), 1, 50, "#UT", "1080", "00001"))
            << QVariant(Uic9183Writer::barcodeWithMessage(Uic9183Writer::compress(head), 1, 50, "#UT", "1080", "00002"))
            << false;

        // Even equal values are not the same ticket when their type is not one the comparator
        // handles.
        QTest::newRow("other type") << QVariant(42) << QVariant(42) << false;
    }
    void testIsSame()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(bool, same);
        // Each isSame() call below logs one warning for an unhandled type, and each
        // ignoreMessage() covers one message, hence two. They must be registered before the calls
        // and for these rows only, because an expected message that never arrives fails the test.
        if (lhs.metaType() == QMetaType::fromType<int>()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^unhandled ticket token type"_s));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^unhandled ticket token type"_s));
        }
        QCOMPARE(TicketTokenComparator::isSame(lhs, rhs), same);
        QCOMPARE(TicketTokenComparator::isSame(rhs, lhs), same);
    }
};

QTEST_GUILESS_MAIN(TicketTokenComparatorTest)

#include "tst_tickettokencomparator.moc"
