/*
 * Checks the decoding of UIC 918.3 ticket barcodes from the outer header through the inflated
 * payload to single records and ticket fields. Input is built with Uic9183Writer, in places
 * damaged by hand, and run through Uic9183Parser or directly through the header, block and helper
 * classes. Warnings are part of the expected result: a message collector gathers them in one
 * shared list that takeWarnings() empties, so a check has to take them right after the call it
 * judges. Where a test has several inputs, a _data slot supplies rows to the slot of the same
 * name.
 */
#include "shared/messagecollector.h"
#include "shared/uic9183writer.h"
#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/uic9183head.h"
#include "tickets/uic9183/uic9183header.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/uic9183utils.h"
#include "tickets/uic9183/uicstationcode.h"

#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183Writer;

namespace {
// 53 bytes: a 12-byte record header, then 4 of issuer, 20 of blank-padded key, 12 of date and
// time, 1 of flags and 4 of languages. Several tests count on these sizes.
const QByteArray Head = Uic9183Writer::head("1080", "ABC123", "150320241030", '1', "DEEN");
const QByteArray Layout = Uic9183Writer::layout({ { 0, 0, 10, u"Fahrkarte"_s } });
// A well-formed record of 12 + 6 = 18 bytes whose id has no class of its own, so it has to be
// walked over and offered as a plain block.
const QByteArray Unknown = Uic9183Writer::record("XYZ123", 2, "opaque");

// Plants a two-byte zlib header. Read as one big-endian number such a header must be divisible by
// 31, which holds for 78 9C (31 * 996) and for 78 DA (31 * 998). The caller must leave room for
// both bytes; data is a copy, so calls can be nested to plant two headers.
QByteArray zlibAt(QByteArray data, qsizetype offset, char second = char(0x9C))
{
    data[offset] = char(0x78);
    data[offset + 1] = second;
    return data;
}

QByteArray filled(const QByteArray &start, qsizetype size)
{
    return start + QByteArray(size - start.size(), 'x');
}

// One issuer's broken layout: a stray space in U_HEAD, a one-digit layout
// version and a stray byte behind the field count.
QByteArray brokenIssuerPayload(const QByteArray &layoutContent, const QByteArray &issuer = "1071")
{
    // Offset 36 is 12 bytes of record header + 4 of issuer + 20 of key, so the space lands right
    // before the date and shifts it by one, while the length field still says 53.
    auto head = Uic9183Writer::head(issuer, "KEY", "010220240900");
    head.insert(36, ' ');
    // The declared size is also the real one: the missing version digit and the added '#' cancel
    // out, leaving 7 + 4 + 4 + 4 + 1 bytes in front of the fields instead of 20 bytes of regular
    // header, type and count.
    const QByteArray size = Uic9183Writer::digits(layoutContent.size() + 12, 4);
    return head + "U_TLAY0" + size + "RTC?" + layoutContent.mid(4, 4) + '#' + layoutContent.mid(8);
}

// The 600 dots lift the payload over the 600 bytes below which no repair is attempted, see
// testNoRepair_data().
const QByteArray LongLayoutContent
    = Uic9183Writer::layoutContent("RCT2", { { 0, 0, 20, u"Billete"_s }, { 3, 1, 40, QString(600, u'.') } });

// The warnings logged since the last call.
QStringList takeWarnings()
{
    // Swapping in an empty list hands out each warning once; without the reset a later check would
    // count old warnings again.
    return std::exchange(TestSupport::MessageCollector::messages, {});
}

// Exactly one warning matching @p pattern, or none when it is empty.
bool isOneWarning(const QStringList &warnings, const QString &pattern)
{
    // The pattern is searched for, not matched against the whole text, so a row that cares about
    // the start or end has to write ^ or $ itself.
    if (pattern.isEmpty()) {
        return warnings.isEmpty();
    }
    return warnings.size() == 1 && QRegularExpression(pattern).match(warnings.front()).hasMatch();
}
} // namespace

// Qt Test runs init() before each test function and again before each data row, so a row starts
// with an empty warning list whatever the previous one left behind.
class Uic9183ParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestSupport::MessageCollector::install({ QtWarningMsg }); }
    void cleanupTestCase() { TestSupport::MessageCollector::uninstall(); }
    void init() { takeWarnings(); }

    void testHeader_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("signatureSize");
        QTest::addColumn<QString>("warning");

        // In version 1 the zlib header sits at 50 + 18 = 68 and takes two bytes, so 70 bytes is
        // the shortest input accepted. Here it is planted at 67 to fit into 69 bytes. Rejections
        // by size, magic or version are silent.
        QTest::newRow("69 bytes of version 1") << zlibAt(filled("#UT01", 69), 67) << false << 0 << QString();
        QTest::newRow("70 bytes of version 1") << zlibAt(filled("#UT01", 70), 68) << true << 50 << QString();
        QTest::newRow("OTI like #UT") << zlibAt(filled("OTI01", 70), 68) << true << 50 << QString();
        QTest::newRow("other magic") << zlibAt(filled("#XY01", 70), 68) << false << 0 << QString();
        QTest::newRow("version 3") << zlibAt(filled("#UT03", 90), 68) << false << 0 << QString();
        // Version 2 expects a 64-byte signature, which puts the zlib header at 82 and the minimum
        // at 84 bytes. One byte less is refused even though a zlib header stands at 68.
        QTest::newRow("version 2 of 83 bytes") << zlibAt(filled("#UT02", 83), 68) << false << 0 << QString();
        // Version 2 data may still carry the shorter signature: with nothing at 82, the zlib
        // header found at 68 settles the size as 50.
        QTest::newRow("version 2, zlib behind 50 bytes of signature")
            << zlibAt(filled("#UT02", 90), 68, char(0xDA)) << true << 50 << QString();
        // With a zlib header at both 68 and 82 the regular version 2 place wins, so the order in
        // which the two are tried matters.
        QTest::newRow("version 2, zlib at both places")
            << zlibAt(zlibAt(filled("#UT02", 90), 68, char(0xDA)), 82) << true << 64 << QString();
        // Long enough and with the right magic, but x bytes where the zlib header belongs: this is
        // the rejection that does log a warning.
        QTest::newRow("version 2, no zlib header")
            << filled("#UT02", 90) << false << 0 << u"^UIC 918-3 payload has wrong zlib header\\.$"_s;
        QTest::newRow("version 1 without zlib header")
            << filled("#UT01", 90) << false << 0 << u"^UIC 918-3 payload has wrong zlib header\\.$"_s;
    }
    void testHeader()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(int, signatureSize);
        QFETCH(QString, warning);

        const Uic9183Header header(data);
        QCOMPARE(header.isValid(), valid);
        // Taken before maybeUic9183() runs, so that only the warnings of the constructor are
        // counted here.
        QVERIFY(isOneWarning(takeWarnings(), warning));
        QCOMPARE(Uic9183Parser::maybeUic9183(data), valid);
        if (valid) {
            QCOMPARE(header.signatureSize(), signatureSize);
            // The 18 bytes besides the signature are 3 of type, 2 of version, 4 of signer, 5 of
            // key id and 4 of message size.
            QCOMPARE(header.compressedMessageOffset(), signatureSize + 18);
        }
    }

    void testHeaderFields()
    {
        const auto message = Uic9183Writer::compress(Head);
        const auto data = Uic9183Writer::barcodeWithMessage(message, 2, 64, "OTI", "1184", "K0042");
        const Uic9183Header header(data);
        QVERIFY(header.isValid());
        QCOMPARE(header.messageType(), u"OTI"_s);
        QCOMPARE(header.version(), 2);
        QCOMPARE(header.signerCompanyCodeNumeric(), 1184);
        QCOMPARE(header.signerCompanyCode(), u"1184"_s);
        QCOMPARE(header.signatureKeyId(), u"K0042"_s);
        QCOMPARE(header.signatureSize(), 64);
        QCOMPARE(header.compressedMessageSize(), int(message.size()));

        const auto otherSignature
            = Uic9183Writer::barcodeWithMessage(message, 2, 64, "OTI", "1184", "K0042", char('T'));
        // The same message signed again compares equal: the signature bytes do not take part in
        // the comparison, whereas the key id does.
        QVERIFY(header == Uic9183Header(otherSignature));
        const auto otherKey = Uic9183Writer::barcodeWithMessage(message, 2, 64, "OTI", "1184", "K0043");
        QVERIFY(!(header == Uic9183Header(otherKey)));
        // Invalid headers are unequal even to each other, unlike null blocks, which
        // testBlockEquality() expects to be equal.
        QVERIFY(!(Uic9183Header() == Uic9183Header()));
    }

    void testParse()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Head + Unknown + Layout));
        QVERIFY(parser.isValid());
        QCOMPARE(parser.payload(), Head + Unknown + Layout);

        const auto first = parser.firstBlock();
        QVERIFY(first.isA("U_HEAD"));
        QCOMPARE(first.version(), 1);
        QCOMPARE(first.size(), 53);
        QCOMPARE(first.contentSize(), 41);
        const auto second = first.nextBlock();
        // The explicit length takes the six id bytes alone, since the version digits follow
        // directly in the payload.
        QCOMPARE(QByteArray(second.name(), 6), "XYZ123");
        QCOMPARE(second.version(), 2);
        QCOMPARE(second.contentText(), u"opaque"_s);
        QVERIFY(second.nextBlock().isA("U_TLAY"));
        // The walk ends with a null block behind the last record, which is what the loops over
        // blocks rely on to stop.
        QVERIFY(second.nextBlock().nextBlock().isNull());

        const Uic9183Head head(parser.findBlock(Uic9183Head::RecordId));
        QVERIFY(head.isValid());
        QCOMPARE(head.issuerCompanyCodeNumeric(), 1080);
        QCOMPARE(head.issuerCompanyCodeString(), u"1080"_s);
        // The head returns the key with its padding to 20 characters; the parser's pnr() below is
        // the trimmed form.
        QCOMPARE(head.ticketKey(), u"ABC123              "_s);
        QCOMPARE(head.issuingDateTime(), QDateTime({ 2024, 3, 15 }, { 10, 30 }));
        QCOMPARE(head.flags(), 1);
        QCOMPARE(head.primaryLanguage(), u"DE"_s);
        QCOMPARE(head.secondaryLanguage(), u"EN"_s);

        QCOMPARE(parser.pnr(), u"ABC123"_s);
        QCOMPARE(parser.carrierId(), u"1080"_s);
        QCOMPARE(parser.issuer().identifier(), u"uic:1080"_s);
    }

    void testHostileContainer_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("warning");

        const auto good = Uic9183Writer::barcode(Head + Layout);
        QTest::newRow("truncated header") << good.left(40) << false << QString();
        // Byte 68 is still there but byte 69, the second half of the zlib header, is gone, so the
        // header check refuses it silently.
        QTest::newRow("truncated before the zlib header") << good.left(69) << false << QString();
        QTest::newRow("wrong magic") << QByteArray("#TU" + good.mid(3)) << false << QString();
        auto badZlib = good;
        // Starts at 70 to spare the two zlib header bytes at 68 and 69. The outer header thus
        // stays valid and the failure comes from inflating.
        badZlib.replace(70, 10, QByteArray(10, '\xff'));
        QTest::newRow("bad zlib") << badZlib << false << u"^UIC 918.3 payload zlib decompression failed"_s;
        // Passes the header check with its 70 bytes, but nothing inflates from it, and an empty
        // result is invalid without a warning.
        QTest::newRow("zlib header only") << good.left(70) << false << QString();
        // With its 12-byte record header the payload is 1,048,588 bytes, just 12 over 1 MiB. The
        // limit has to act on inflated data, because the repeated letter compresses to very
        // little.
        QTest::newRow("more than 1 MiB of payload")
            << Uic9183Writer::barcode(Uic9183Writer::record("XYZ123", 1, QByteArray(1024 * 1024, 'a')), 1, 50, 9)
            << false << u"^UIC 918.3 payload larger than"_s;
        // An incomplete stream is no error as long as something came out: the ticket counts as
        // valid and no warning is logged.
        QTest::newRow("truncated stream keeps what inflated") << good.left(good.size() - 6) << true << QString();
    }
    void testHostileContainer()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(QString, warning);

        Uic9183Parser parser;
        parser.parse(data);
        QCOMPARE(parser.isValid(), valid);
        QVERIFY(isOneWarning(takeWarnings(), warning));
        // The raw data depends on the outer header alone. A barcode that fails to inflate is
        // invalid but keeps its raw bytes, while one with a bad header keeps nothing.
        QCOMPARE(parser.rawData().isEmpty(), !Uic9183Header(data).isValid());
    }

    void testHostileRecords_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("reachable");

        // These payloads hold 12 + 41 = 53 bytes. A usable length lies between 12, the record
        // header itself, and the bytes left, so 11 and 54 are the nearest wrong values on either
        // side.
        QTest::newRow("length 0") << QByteArray("U_HEAD010000" + QByteArray(41, 'x')) << 0;
        QTest::newRow("length 8") << QByteArray("U_HEAD010008" + QByteArray(41, 'x')) << 0;
        QTest::newRow("length 11") << QByteArray("U_HEAD010011" + QByteArray(41, 'x')) << 0;
        QTest::newRow("non-digit length") << QByteArray("U_HEAD0100A3" + QByteArray(41, 'x')) << 0;
        QTest::newRow("length past the end") << QByteArray("U_HEAD010054" + QByteArray(41, 'x')) << 0;
        QTest::newRow("length 9999") << QByteArray("U_HEAD019999" + QByteArray(41, 'x')) << 0;
        QTest::newRow("header cut short") << QByteArray("U_HEAD0100") << 0;
        // The length field reads 00-1. The walk cannot tell where the next record starts, so it
        // stops after the head and the sound layout behind stays out of reach.
        QTest::newRow("bad second record") << QByteArray(Head + "XYZ1230100-1" + Layout) << 1;
        // 12 is the smallest legal length, a record without content; the walk must step over it
        // and still find the head.
        QTest::newRow("12-byte record then more") << QByteArray("XYZ123010012" + Head) << 2;
    }
    void testHostileRecords()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, reachable);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payload));
        // Validity speaks of the container only: it inflated, so the parser is valid even when not
        // one record can be read.
        QVERIFY(parser.isValid());
        int count = 0;
        for (auto b = parser.firstBlock(); !b.isNull(); b = b.nextBlock()) {
            // A size below 12, above all 0, would let nextBlock() stay on the same spot and this
            // loop run forever.
            QVERIFY(b.size() >= 12);
            ++count;
        }
        QCOMPARE(count, reachable);
        QVERIFY(parser.findBlock("U_TLAY").isNull());
        QCOMPARE(takeWarnings(), QStringList());
    }

    void testEmptyRecord()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Uic9183Writer::record("XYZ123", 1, {}) + Head));
        const auto block = parser.findBlock("XYZ123");
        // An empty record is present and therefore not null; callers can tell it from a missing
        // one.
        QVERIFY(!block.isNull());
        QCOMPARE(block.contentSize(), 0);
        QCOMPARE(block.contentText(), QString());
        QVERIFY(!parser.findBlock("U_HEAD").isNull());
    }

    void testNegativeOffset()
    {
        const QByteArray payload = Head + Head;
        QVERIFY(Uic9183Block(payload, -53).isNull());
        QVERIFY(Uic9183Block(payload, -1).isNull());
        // a size field that would be read from the first record's id
        const QByteArray digitsFirst = Uic9183Writer::record("002000", 1, "abcdefgh");
        // Read from -8, the size field would fall on bytes 0 to 3, "0020". A size of 20 would end
        // the record at 12, inside the 20-byte payload, so only a check of the offset's sign turns
        // it down.
        QVERIFY(Uic9183Block(digitsFirst, -8).isNull());
        QVERIFY(!Uic9183Block(payload, 53).isNull());
    }

    void testLargePayload()
    {
        // larger than the first inflate buffer: inflated whole, nothing cut
        const auto big = Uic9183Writer::record("XYZ123", 1, QByteArray(9000, 'b'));
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Head + big + Layout));
        // The big record is 9012 bytes, still within the four digits of a length field, so the
        // layout behind it can be reached.
        QCOMPARE(parser.payload().size(), Head.size() + big.size() + Layout.size());
        QVERIFY(!parser.findBlock("U_TLAY").isNull());
    }

    void testReadNumber_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("warns");

        QTest::newRow("digits") << QByteArray("0053") << 0 << 4 << 53 << false;
        // Characters are not checked to be digits; each adds its distance from '0'. 'A' is 17
        // above it, giving 1 * 10 + 17 = 27, and below, a space is 16 under it, giving -16 * 10 +
        // 5 = -155.
        QTest::newRow("letter after digit") << QByteArray("1A") << 0 << 2 << 27 << false;
        QTest::newRow("space before digit") << QByteArray(" 5") << 0 << 2 << -155 << false;
        QTest::newRow("one byte before the end") << QByteArray("123") << 2 << 2 << 0 << true;
        QTest::newRow("negative offset") << QByteArray("123") << -1 << 2 << 0 << true;
        // A number needs at least one byte, so length 0 is refused with a warning, whereas reading
        // text of length 0 is fine.
        QTest::newRow("zero length") << QByteArray("123") << 0 << 0 << 0 << true;
        // 2 + 0x7fffffff does not fit into an int, so the range check must not simply add offset
        // and length in that type.
        QTest::newRow("overflowing end") << QByteArray("123") << 2 << 0x7fffffff << 0 << true;
        QTest::newRow("empty data") << QByteArray() << 0 << 1 << 0 << true;
    }
    void testReadNumber()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(int, value);
        QFETCH(bool, warns);

        QCOMPARE(Uic9183Utils::readAsciiEncodedNumber(data, offset, length), value);
        QVERIFY(isOneWarning(takeWarnings(), warns ? u"^Invalid UIC 918.3 read"_s : QString()));
    }

    void testReadText_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warns");

        // The size is given because the literal holds a NUL, at which the array would otherwise
        // end; the reader itself stops there and drops CD.
        QTest::newRow("ends at NUL") << QByteArray("AB\0CD", 5) << 0 << 5 << u"AB"_s << false;
        // Nothing is read, so even an offset behind the two bytes gives an empty text without a
        // warning.
        QTest::newRow("length 0") << QByteArray("AB") << 5 << 0 << QString() << false;
        // Offset and length count bytes: the two bytes C3 A9 make one character.
        QTest::newRow("UTF-8") << QByteArray("x\xc3\xa9y") << 1 << 2 << u"é"_s << false;
        QTest::newRow("past the end") << QByteArray("ABC") << 1 << 3 << QString() << true;
    }
    void testReadText()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, text);
        QFETCH(bool, warns);

        QCOMPARE(Uic9183Utils::readUtf8String(data, offset, length), text);
        QVERIFY(isOneWarning(takeWarnings(), warns ? u"^Invalid UIC 918.3 read"_s : QString()));
    }

    void testBlockReadsStayInside()
    {
        // a content read may not reach the next record
        const QByteArray payload = Uic9183Writer::record("XYZ123", 1, "abcd") + Head;
        const Uic9183Block block(payload, 0);
        QCOMPARE(Uic9183Utils::readUtf8String(block, 0, 4), u"abcd"_s);
        QCOMPARE(Uic9183Utils::readUtf8String(block, 2, 4), QString());
        // The numbers are offset, length and content size: 2 + 4 goes past the 4 content bytes,
        // although the payload itself goes on with the head. For the null block below, the size is
        // 0.
        QVERIFY(isOneWarning(takeWarnings(), u"^Invalid UIC 918.3 read 2 4 4$"_s));
        QCOMPARE(Uic9183Utils::readAsciiEncodedNumber(Uic9183Block(), 0, 4), 0);
        QVERIFY(isOneWarning(takeWarnings(), u"^Invalid UIC 918.3 read 0 4 0$"_s));
    }

    void testScriptBlock_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("typeName");

        const QByteArray payload = Head + Unknown + Layout;
        QTest::newRow("U_HEAD") << payload << u"U_HEAD"_s << QByteArray("Tavimo::Uic9183Head");
        QTest::newRow("U_TLAY") << payload << u"U_TLAY"_s << QByteArray("Tavimo::Uic9183TicketLayout");
        QTest::newRow("other record") << payload << u"XYZ123"_s << QByteArray("Tavimo::Uic9183Block");
        // A well-formed name that is not found gives a null block, so a script still gets an
        // object to ask. An invalid QVariant, shown by an empty type name, is kept for names of
        // the wrong length and unsupported versions.
        QTest::newRow("absent record") << payload << u"ABCDEF"_s << QByteArray("Tavimo::Uic9183Block");
        QTest::newRow("5 characters") << payload << u"U_HEA"_s << QByteArray();
        QTest::newRow("case differs") << payload << u"u_head"_s << QByteArray("Tavimo::Uic9183Block");
        // mid(12) drops the old record header, so the content is sound and only the version makes
        // the difference. No fallback to a plain block takes place for the two known ids.
        QTest::newRow("U_HEAD of version 2")
            << QByteArray(Uic9183Writer::record("U_HEAD", 2, Head.mid(12)) + Layout) << u"U_HEAD"_s << QByteArray();
        QTest::newRow("U_TLAY of version 2")
            << QByteArray(Head + Uic9183Writer::layout({ { 0, 0, 1, u"x"_s } }, "RCT2", 2)) << u"U_TLAY"_s
            << QByteArray();
    }
    void testScriptBlock()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, name);
        QFETCH(QByteArray, typeName);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payload));
        const auto v = parser.block(name);
        QCOMPARE(QByteArray(v.metaType().name()), typeName);
        if (name == u"ABCDEF"_s) {
            QVERIFY(v.value<Uic9183Block>().isNull());
        }
    }

    void testSharedState()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Head));
        const Uic9183Parser copy = parser;
        QVERIFY(copy.isValid());
        // Copies share one state. Parsing through one handle changes what the other sees, even a
        // const one, and these 14 bytes are too short for a header, so both become invalid.
        parser.parse("#UT01 rejected");
        QVERIFY(!parser.isValid());
        QVERIFY(!copy.isValid());
        QVERIFY(copy.rawData().isEmpty());
    }

    void testRecordsOutliveParser()
    {
        Uic9183Block block;
        {
            Uic9183Parser parser;
            parser.parse(Uic9183Writer::barcode(Head + Unknown));
            // The block must hold on to the payload it was found in: the parser first moves on to
            // another barcode and is then destroyed before the content is read.
            block = parser.findBlock("XYZ123");
            parser.parse(Uic9183Writer::barcode(Head));
        }
        QCOMPARE(block.contentText(), u"opaque"_s);
    }

    void testBlockEquality_data()
    {
        QTest::addColumn<QByteArray>("lhs");
        QTest::addColumn<QByteArray>("rhs");
        QTest::addColumn<bool>("equal");

        // Equality looks at the bytes of the record, not at its place: the same record starts at
        // 53 on the left and at 0 on the right.
        QTest::newRow("same record at other offsets") << QByteArray(Head + Unknown) << QByteArray(Unknown) << true;
        QTest::newRow("other content") << QByteArray(Unknown) << Uic9183Writer::record("XYZ123", 2, "OPAQUE") << false;
        QTest::newRow("other size") << QByteArray(Unknown) << Uic9183Writer::record("XYZ123", 2, "opaque!") << false;
        QTest::newRow("two null blocks") << QByteArray() << QByteArray() << true;
        QTest::newRow("null and record") << QByteArray() << QByteArray(Unknown) << false;
    }
    void testBlockEquality()
    {
        QFETCH(QByteArray, lhs);
        QFETCH(QByteArray, rhs);
        QFETCH(bool, equal);

        const auto find = [](const QByteArray &payload) {
            // An empty payload gives a null block at once, which is how the rows with empty data
            // obtain their null side.
            for (Uic9183Block b(payload, 0); !b.isNull(); b = b.nextBlock()) {
                if (b.isA("XYZ123")) {
                    return b;
                }
            }
            return Uic9183Block();
        };
        QCOMPARE(find(lhs) == find(rhs), equal);
        // Compared both ways round, since a comparison led by the left side's size could miss a
        // difference such as opaque against opaque!.
        QCOMPARE(find(rhs) == find(lhs), equal);
    }

    void testRepair()
    {
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(brokenIssuerPayload(LongLayoutContent)));
        QVERIFY(isOneWarning(takeWarnings(), u"^Applying Renfe workaround for broken UIC 913.8 content...$"_s));
        const Uic9183Head head(parser.findBlock(Uic9183Head::RecordId));
        // The date is right only if the space at offset 36 was removed, as it would otherwise be
        // read one byte off.
        QCOMPARE(head.issuingDateTime(), QDateTime({ 2024, 2, 1 }, { 9, 0 }));
        const auto layout = parser.ticketLayout();
        QVERIFY(layout.isValid());
        QCOMPARE(layout.type(), u"RCT2"_s);
        QCOMPARE(layout.text(0, 0, 20, 1), u"Billete"_s);
        // The field starts at the left edge of the area, so its 600 dots are cut to the 40 columns
        // asked for.
        QCOMPARE(layout.text(3, 1, 40, 1), QString(40, u'.'));
    }

    void testNoRepair_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("expected");

        // Issuer and size both qualify for the repair here, so only the intact content keeps the
        // payload as it is.
        const QByteArray sound = Uic9183Writer::head("1071", "KEY", "010220240900")
            + Uic9183Writer::record("U_TLAY", 1, LongLayoutContent);
        QTest::newRow("sound payload of the issuer") << sound << sound;
        const auto otherIssuer = brokenIssuerPayload(LongLayoutContent, "1080");
        QTest::newRow("other issuer") << otherIssuer << otherIssuer;
        // One character of text instead of 600 dots keeps this payload under the size limit, and
        // it stays broken as it came.
        const auto shortOne = brokenIssuerPayload(Uic9183Writer::layoutContent("RCT2", { { 0, 0, 5, u"x"_s } }));
        QTest::newRow("600 bytes or fewer") << shortOne << shortOne;
    }
    void testNoRepair()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, expected);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payload));
        QCOMPARE(parser.payload(), expected);
        QCOMPARE(takeWarnings(), QStringList());
    }

    void testRepairOfHeadOnly_data()
    {
        QTest::addColumn<QByteArray>("tail");

        // Brings the payload over 600 bytes without any layout, so that the repair starts and
        // meets only the head.
        const QByteArray filler = Uic9183Writer::record("U_TEST", 1, QByteArray(600, 'f'));
        QTest::newRow("no layout") << filler;
        // the layout header is cut before the byte the rewrite would remove
        QTest::newRow("layout header cut short") << QByteArray(filler + "U_TLAY00" + "12345678");
        // 8 + 11 = 19 bytes fill offsets 0 to 18, while the stray byte of the broken form sits at
        // 19, after 7 + 4 + 4 + 4 bytes. Removing it here would reach one past the end.
        QTest::newRow("layout header ending just before the removed byte")
            << QByteArray(filler + "U_TLAY00" + "1234567890a");
    }
    void testRepairOfHeadOnly()
    {
        QFETCH(QByteArray, tail);

        auto head = Uic9183Writer::head("1071", "KEY", "010220240900");
        auto broken = head;
        broken.insert(36, ' ');
        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(broken + tail));
        // Only the space in the head is gone; a layout too short to rewrite passes through byte
        // for byte.
        QCOMPARE(parser.payload(), QByteArray(head + tail));
        QVERIFY(isOneWarning(takeWarnings(), u"^Applying Renfe workaround"_s));
    }

    void testPnr_data()
    {
        QTest::addColumn<QByteArray>("issuer");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("pnr");

        // For this issuer an underscore followed by a digit marks a counter that is cut off; with
        // a letter behind it, the key stays whole.
        QTest::newRow("counter after underscore") << QByteArray("1184") << QByteArray("ABCDEFG_1") << u"ABCDEFG"_s;
        QTest::newRow("counter of the other issuer") << QByteArray("1088") << QByteArray("  ABCDEFG_2") << u"ABCDEFG"_s;
        QTest::newRow("underscore without digit") << QByteArray("1184") << QByteArray("ABCDEFG_X") << u"ABCDEFG_X"_s;
        QTest::newRow("dash and digit") << QByteArray("0080") << QByteArray("ABCDEF-12") << u"ABCDEF"_s;
        QTest::newRow("dash and digit, 8 characters") << QByteArray("0080") << QByteArray("ABCDEF-1") << u"ABCDEF"_s;
        // Without a dash, the length of 13 and the ending decide: the last four characters go and
        // nine remain.
        QTest::newRow("13 characters ending 0101")
            << QByteArray("0080") << QByteArray("ABCDEFGHI0101") << u"ABCDEFGHI"_s;
        // The same key as in the dash row above, but the rule is bound to the issuer, so it is
        // left alone.
        QTest::newRow("other issuer keeps its key") << QByteArray("1080") << QByteArray("ABCDEF-12") << u"ABCDEF-12"_s;
        QTest::newRow("blank key") << QByteArray("0080") << QByteArray("") << QString();
    }
    void testPnr()
    {
        QFETCH(QByteArray, issuer);
        QFETCH(QByteArray, key);
        QFETCH(QString, pnr);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(Uic9183Writer::head(issuer, key)));
        QCOMPARE(parser.pnr(), pnr);
        // scripts read the same property
        const auto *mo = &Uic9183Parser::staticMetaObject;
        // Goes through the meta-object by name, so renaming the property breaks the rows that
        // expect a text even if the C++ getter still works.
        QCOMPARE(mo->property(mo->indexOfProperty("pnr")).readOnGadget(&parser).toString(), pnr);
    }

    void testCarrier()
    {
        Uic9183Parser parser;
        // No head is written, so the 1080 expected below can only come from the signer that
        // barcode() fills in by default.
        parser.parse(Uic9183Writer::barcode(Unknown));
        // without U_HEAD the signer of the barcode
        QCOMPARE(parser.carrierId(), u"1080"_s);
        QCOMPARE(parser.issuer().identifier(), u"uic:1080"_s);
        QCOMPARE(parser.pnr(), QString());
        QCOMPARE(takeWarnings(), QStringList());
    }

    void testCheckDigit_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("digit");

        // The digits agree with the Luhn scheme over the last five figures. For 00105, doubling
        // every second figure from the right gives 1 + 0 + 2 + 0 + 0 = 3, and 7 is missing to 10.
        QTest::newRow("8000105") << 8000105u << 7;
        // A sum of 0 must give 0 and not 10. The two rows after it lie just outside the
        // seven-digit range and give -1.
        QTest::newRow("smallest code") << 1000000u << 0;
        QTest::newRow("six digits") << 999999u << -1;
        QTest::newRow("eight digits") << 10000000u << -1;
        // The leading 85 instead of 80 changes nothing, because the first two figures are left out
        // of the sum.
        QTest::newRow("country code ignored") << 8500105u << 7;
        QTest::newRow("8011160") << 8011160u << 9;
    }
    void testCheckDigit()
    {
        QFETCH(uint, code);
        QFETCH(int, digit);
        QCOMPARE(UicStationCode::checkDigit(code), digit);
    }
};

// Nothing here needs a GUI, so a QCoreApplication is enough. The include below is required because
// a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(Uic9183ParserTest)

#include "tst_uic9183parser.moc"
