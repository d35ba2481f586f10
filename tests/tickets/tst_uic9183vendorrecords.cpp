/*
 * Builds vendor records of a UIC 918.3 ticket byte by byte, feeds them to the record classes and
 * checks what those read and which warnings they log. The helpers in the unnamed namespace
 * assemble whole records, and `blockOf` wraps one as a block at offset 0, so that most tests need
 * no barcode; the last two go through `Uic9183Parser`. Broken input is built by cutting a
 * well-formed record or overwriting its length digits. Warnings gather in one static list shared
 * by all tests, which `init` empties before each data row and `takeWarnings` empties on reading.
 */
#include "shared/messagecollector.h"
#include "shared/uic9183writer.h"
#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/vendor0080blblock.h"
#include "tickets/uic9183/vendor0080vublock.h"
#include "tickets/uic9183/vendor1154utblock.h"

#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::Uic9183Writer;

namespace {
// Hands over the collected messages and leaves an empty list in their place, so a second call
// right after the first returns nothing. Take the list once per check.
QStringList takeWarnings()
{
    return std::exchange(TestSupport::MessageCollector::messages, {});
}

// Exactly one warning matching @p pattern, or none when it is empty.
bool isOneWarning(const QStringList &warnings, const QString &pattern)
{
    // An empty pattern is a demand for silence, not a wildcard: one stray warning makes the row
    // fail.
    if (pattern.isEmpty()) {
        return warnings.isEmpty();
    }
    // The match is not anchored and the pattern is a regular expression, so a fragment of the
    // message is enough and a dot stands for any character.
    return warnings.size() == 1 && QRegularExpression(pattern).match(warnings.front()).hasMatch();
}

// A record of its own payload, as the parser would hand it out.
Uic9183Block blockOf(const QByteArray &record)
{
    // Offset 0 makes the record's own header the first thing the block sees.
    return Uic9183Block(record, 0);
}

// A version 3 0080BL record around the given S-blocks. All order blocks are identical; their
// number matters only because it shifts where the S-blocks start, 26 bytes for each.
QByteArray bl3(const QByteArray &sBlocks, int orderBlocks = 1)
{
    QList<QByteArray> blocks;
    for (int i = 0; i < orderBlocks; ++i) {
        blocks.push_back(Uic9183Writer::orderBlock(3, "01022024", "28022024", "SERIAL0001"));
    }
    return Uic9183Writer::vendor0080BL(3, blocks, sBlocks);
}

// The content goes in as given, so malformed sub-blocks reach the class under test unchanged.
QByteArray ut(const QByteArray &content)
{
    return Uic9183Writer::record("1154UT", 1, content);
}

// A packed VDV date-time.
QByteArray vdv(int year, int month, int day, int hour, int minute, int second)
{
    // From the top: 7 bits of years since 1990, 4 of month, 5 of day, 5 of hour, 6 of minute and 5
    // of seconds halved. 2024-03-15 10:30:00 gives 34, 3, 15, 10, 30, 0, which packs to
    // 0x446F53C0. An odd second is rounded down, so expected values need even ones.
    const quint32 v = quint32(year - 1990) << 25 | quint32(month) << 21 | quint32(day) << 16 | quint32(hour) << 11
        | quint32(minute) << 5 | quint32(second / 2);
    return Uic9183Writer::bigEndian(v, 4);
}

// Field values of one 0080VU ticket entry, all zero unless a test sets them, so each row names
// only what it is about.
struct VuEntry
{
    quint32 authorization = 0;
    quint16 kvp = 0;
    quint16 product = 0;
    quint16 pv = 0;
    // Both times are held already encoded and must be exactly four bytes long, or each field
    // behind them in the entry moves.
    QByteArray from = QByteArray(4, '\0');
    QByteArray until = QByteArray(4, '\0');
    quint32 price = 0;
    quint32 sequence = 0;
    QByteArray areas;
};

// Fixed part first, 4 + 2 + 2 + 2 + 4 + 4 + 3 + 4 + 1 = 26 bytes, then the area list, whose length
// is the last fixed byte. That one byte limits the list to 255 bytes, and the price has to fit in
// three.
QByteArray vuEntry(const VuEntry &e)
{
    using W = Uic9183Writer;
    return W::bigEndian(e.authorization, 4) + W::bigEndian(e.kvp, 2) + W::bigEndian(e.product, 2)
        + W::bigEndian(e.pv, 2) + e.from + e.until + W::bigEndian(e.price, 3) + W::bigEndian(e.sequence, 4)
        + W::bigEndian(quint64(e.areas.size()), 1) + e.areas;
}

// Puts the 7 bytes of common data (2 + 3 + 1 + 1) before the entries. `tickets` is written as
// passed and not compared with `entries`, which lets a test announce more or fewer entries than it
// supplies.
QByteArray vu(quint16 terminal, quint32 sam, int persons, int tickets, const QByteArray &entries)
{
    using W = Uic9183Writer;
    return W::record("0080VU", 1,
        W::bigEndian(terminal, 2) + W::bigEndian(sam, 3) + W::bigEndian(quint64(persons), 1)
            + W::bigEndian(quint64(tickets), 1) + entries);
}
} // namespace

// Each test pairs a `_data` slot, which lists records and expectations, with a slot of the same
// name that runs once per row. Qt Test finds both through the private slots, so the names must
// stay in step.
class Uic9183VendorRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only warnings are collected; the handler stays in place for the whole run and is removed in
    // `cleanupTestCase`.
    void initTestCase() { TestSupport::MessageCollector::install({ QtWarningMsg }); }
    void cleanupTestCase() { TestSupport::MessageCollector::uninstall(); }
    // Runs before every row, so warnings left over from one row cannot count against the next.
    void init() { takeWarnings(); }

    // Which records the constructor accepts. Versions 2 and 3 pass, their neighbours 1 and 4 are
    // refused with a warning, and records that are merely too short are refused silently.
    void test0080BLAcceptance_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("orderBlockCount");
        QTest::addColumn<QString>("warning");

        // A single version 3 order block of 26 bytes; rows that need a second one append it, whole
        // or cut.
        const auto two = Uic9183Writer::orderBlock(3, "01022024", "28022024", "A");
        QTest::newRow("version 3, no S-block") << bl3({}) << true << 1 << QString();
        QTest::newRow("version 2") << Uic9183Writer::vendor0080BL(
            2, { Uic9183Writer::orderBlock(2, "01022024", "28022024", "A") }, {})
                                   << true << 1 << QString();
        QTest::newRow("version 1 rejected") << Uic9183Writer::record("0080BL", 1, "001" + two + "00") << false << 0
                                            << u"Unsupported version of 0080BL vendor block. 1"_s;
        QTest::newRow("version 4 rejected") << Uic9183Writer::record("0080BL", 4,
            "000"
            "00") << false << 0 << u"Unsupported version of 0080BL vendor block. 4"_s;
        // The content ends before the order block count, which is its third byte.
        QTest::newRow("content below 3 bytes") << Uic9183Writer::record("0080BL", 3, "00") << false << 0 << QString();
        // 5 + 2 × 26 = 57 bytes, header included
        QTest::newRow("two order blocks need 57 bytes")
            << Uic9183Writer::record("0080BL", 3, "002" + two + two.left(16)) << true << 2 << QString();
        // One byte less than the row above: 3 + 26 + 15 = 44 bytes of content instead of 45, each
        // with a 12-byte record header. The pair pins the limit from both sides.
        QTest::newRow("56 bytes for two order blocks")
            << Uic9183Writer::record("0080BL", 3, "002" + two + two.left(15)) << false << 0 << QString();
        // The slash is the character just before '0', so subtracting '0' would yield a count of
        // -1.
        QTest::newRow("count byte no digit") << Uic9183Writer::record("0080BL", 3, "00/" + two + "00") << false << 0
                                             << u"0080BL invalid order block count"_s;
        QTest::newRow("count byte far above digits") << Uic9183Writer::record("0080BL", 3, "00\xff" + two + "00")
                                                     << false << 0 << u"0080BL invalid order block count"_s;
    }

    void test0080BLAcceptance()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, valid);
        QFETCH(int, orderBlockCount);
        QFETCH(QString, warning);

        const Vendor0080BLBlock bl(blockOf(record));
        QCOMPARE(bl.isValid(), valid);
        // The warnings are taken before the lookups below, so only what construction and `isValid`
        // logged is compared.
        QVERIFY2(isOneWarning(takeWarnings(), warning), qPrintable(warning));
        if (valid) {
            QCOMPARE(bl.orderBlockCount(), orderBlockCount);
        } else {
            // A refused record must still answer its accessors, with a null order block and an
            // invalid variant, since callers may ask without checking `isValid` first.
            QVERIFY(bl.firstBlock().isNull());
            QVERIFY(!bl.findSubBlock(u"001"_s).isValid());
        }
    }

    // Reads of single order blocks, including indexes on both sides of the valid range. An
    // out-of-range index must give a null order block with invalid dates and an empty serial
    // number.
    void test0080BLOrderBlock_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("validFrom");
        QTest::addColumn<QDate>("validTo");
        QTest::addColumn<QString>("serialNumber");

        using W = Uic9183Writer;
        const auto v3a = W::orderBlock(3, "01022024", "28022024", "SERIAL0001");
        const auto v3b = W::orderBlock(3, "05032024", "06032024", "SERIAL0002");
        const auto v2 = W::orderBlock(2, "15062023", "14062024", "SER00003");
        QTest::newRow("v3 first") << W::vendor0080BL(3, { v3a, v3b }, {}) << 0 << QDate(2024, 2, 1)
                                  << QDate(2024, 2, 28) << u"SERIAL0001"_s;
        QTest::newRow("v3 second") << W::vendor0080BL(3, { v3a, v3b }, {}) << 1 << QDate(2024, 3, 5)
                                   << QDate(2024, 3, 6) << u"SERIAL0002"_s;
        QTest::newRow("v2 dates at 22 and 30")
            << W::vendor0080BL(2, { v2 }, {}) << 0 << QDate(2023, 6, 15) << QDate(2024, 6, 14) << u"SER00003"_s;
        // Indexes count from zero, so with one order block the index 1 is already the first one
        // outside.
        QTest::newRow("index at count") << W::vendor0080BL(3, { v3a }, {}) << 1 << QDate() << QDate() << QString();
        QTest::newRow("negative index") << W::vendor0080BL(3, { v3a }, {}) << -1 << QDate() << QDate() << QString();
        // Unreadable dates do not make the order block null. The serial number comes back with its
        // padding to ten characters, not trimmed.
        QTest::newRow("date that does not parse") << W::vendor0080BL(3, { W::orderBlock(3, "32012024", "xx", "S") }, {})
                                                  << 0 << QDate() << QDate() << u"S         "_s;
    }

    void test0080BLOrderBlock()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, index);
        QFETCH(QDate, validFrom);
        QFETCH(QDate, validTo);
        QFETCH(QString, serialNumber);

        const Vendor0080BLBlock bl(blockOf(record));
        QVERIFY(bl.isValid());
        const auto order = bl.orderBlock(index);
        // The expectation for null is derived from the other columns: no start date and no serial
        // number. In the row with unreadable dates the padded serial number is not empty, so the
        // block must not be null there.
        QCOMPARE(order.isNull(), !validFrom.isValid() && serialNumber.isEmpty());
        QCOMPARE(order.validFrom(), validFrom);
        QCOMPARE(order.validTo(), validTo);
        QCOMPARE(order.serialNumber(), serialNumber);
        QVERIFY(takeWarnings().isEmpty());
    }

    // Searches of S-blocks: what is found, and what stops the walk.
    void test0080BLSubBlocks_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");

        using W = Uic9183Writer;
        // An S-block is the letter S, three characters of id, four digits of length and the text.
        // The first one here starts with `S0010009`, so its header takes 8 bytes.
        const QByteArray blocks
            = W::sBlock("001", "Flexpreis") + W::sBlock("014", "S2") + W::sBlock("028", "Anna#Muster");
        QTest::newRow("first") << bl3(blocks) << u"001"_s << true << u"Flexpreis"_s << QString();
        QTest::newRow("last") << bl3(blocks) << u"028"_s << true << u"Anna#Muster"_s << QString();
        QTest::newRow("absent") << bl3(blocks) << u"023"_s << false << QString() << QString();
        // An id must have exactly three characters. `00` is a prefix of the stored ids, and `0010`
        // equals the id 001 plus the first digit of its length, so a loose comparison would match
        // either.
        QTest::newRow("two characters") << bl3(blocks) << u"00"_s << false << QString() << QString();
        QTest::newRow("four characters") << bl3(blocks) << u"0010"_s << false << QString() << QString();
        // Present but without text. Only the validity of the result tells this apart from an
        // absent id, as the text is empty in both cases.
        QTest::newRow("empty text") << bl3(W::sBlock("023", {})) << u"023"_s << true << QString() << QString();
        // The explicit size keeps the bytes behind the NUL; without it the byte array would end at
        // `AB`.
        QTest::newRow("NUL inside the text")
            << bl3(W::sBlock("001", QByteArray("AB\0CD", 5))) << u"001"_s << true << u"AB\u0000CD"_s << QString();
        QTest::newRow("behind two order blocks")
            << bl3(W::sBlock("015", "Berlin"), 2) << u"015"_s << true << u"Berlin"_s << QString();
        // From here on the damage sits in front of an intact block 014. The search must not reach
        // it: once a length is unusable, the start of the next block is unknown. Offset 4 is where
        // the length digits begin.
        QTest::newRow("length past the record")
            << bl3(W::sBlock("001", "abc").replace(4, 4, "0099") + W::sBlock("014", "1")) << u"014"_s << false
            << QString() << u"0080BL S-block size exceeds 0080BL block size"_s;
        QTest::newRow("length negative") << bl3(W::sBlock("001", "abc").replace(4, 4, "-001") + W::sBlock("014", "1"))
                                         << u"014"_s << false << QString() << u"0080BL invalid S-block header"_s;
        // Four digits are required. A lenient number parser would skip the blank, read 3 and carry
        // on.
        QTest::newRow("length with a space")
            << bl3(W::sBlock("001", "abc").replace(4, 4, " 003") + W::sBlock("014", "1")) << u"014"_s << false
            << QString() << u"0080BL invalid S-block header"_s;
        QTest::newRow("no S") << bl3("X0140001"
                                     "1")
                              << u"014"_s << false << QString() << u"0080BL invalid S-block header"_s;
        // After the first block only three bytes remain, fewer than the 8 a header needs.
        QTest::newRow("header cut short")
            << bl3(W::sBlock("001", "a") + "S01") << u"014"_s << false << QString() << u"0080BL S-block too small"_s;
        // The content stops at 3 + 20 bytes, inside the order block, while the S-blocks would
        // start behind its 26. The record is still accepted, so the search itself has to notice.
        QTest::newRow("S-blocks start past the content")
            << W::record("0080BL", 3, "001" + W::orderBlock(3, "01022024", "28022024", "A").left(20)) << u"001"_s
            << false << QString() << u"0080BL S-block too small"_s;
    }

    void test0080BLSubBlocks()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(QString, text);
        QFETCH(QString, warning);

        const Vendor0080BLBlock bl(blockOf(record));
        QVERIFY(bl.isValid());
        const auto v = bl.findSubBlock(id);
        QCOMPARE(v.isValid(), found);
        if (found) {
            const auto sub = v.value<Vendor0080BLSubBlock>();
            QCOMPARE(sub.toString(), text);
            // The full size covers the 8 header bytes, and the walk depends on that to step from
            // one block to the next.
            QCOMPARE(sub.size(), sub.contentSize() + 8);
            // The id runs straight into the length digits with no terminator, so its size must be
            // given.
            QCOMPARE(QByteArray(sub.id(), 3), id.toUtf8());
            // A sub-block must survive being stored in a variant and taken out again, as that is
            // how a search returns it.
            QCOMPARE(QVariant::fromValue(sub).value<Vendor0080BLSubBlock>().toString(), text);
        }
        QVERIFY2(isOneWarning(takeWarnings(), warning), qPrintable(takeWarnings().join(u'|')));
    }

    // The same kinds of damage as for the S-blocks, in the shorter 1154UT layout: two characters
    // of id, three digits of length, then the text.
    void test1154UTSubBlocks_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");

        using W = Uic9183Writer;
        const QByteArray blocks = W::utSubBlock("OD", "01.02.2024 08:00") + W::utSubBlock("DO", "02.02.2024 08:00")
            + W::utSubBlock("KJ", "Jan Novák");
        QTest::newRow("first") << ut(blocks) << u"OD"_s << true << u"01.02.2024 08:00"_s << QString();
        QTest::newRow("second") << ut(blocks) << u"DO"_s << true << u"02.02.2024 08:00"_s << QString();
        // The accented letter takes two bytes in UTF-8, so the text has 10 bytes but 9 characters.
        // A length counted in characters would lose the last letter.
        QTest::newRow("UTF-8") << ut(blocks) << u"KJ"_s << true << u"Jan Novák"_s << QString();
        QTest::newRow("absent") << ut(blocks) << u"KK"_s << false << QString() << QString();
        QTest::newRow("three characters") << ut(blocks) << u"ODX"_s << false << QString() << QString();
        QTest::newRow("NUL inside the text")
            << ut(W::utSubBlock("KJ", QByteArray("a\0b", 3))) << u"KJ"_s << true << u"a\u0000b"_s << QString();
        // An empty record is valid in itself; the warning comes from the search, which finds no
        // room for a first header.
        QTest::newRow("empty record") << ut({}) << u"OD"_s << false << QString() << u"1154UT sub-block too small"_s;
        QTest::newRow("length past the record")
            << ut(W::utSubBlock("OD", "x").replace(2, 3, "099") + W::utSubBlock("DO", "y")) << u"DO"_s << false
            << QString() << u"1154UT sub-block size exceeds 1154UT block size"_s;
        QTest::newRow("length negative") << ut(W::utSubBlock("OD", "x").replace(2, 3, "-01") + W::utSubBlock("DO", "y"))
                                         << u"DO"_s << false << QString() << u"1154UT invalid sub-block header"_s;
        QTest::newRow("length of letters")
            << ut(W::utSubBlock("OD", "x").replace(2, 3, "A01") + W::utSubBlock("DO", "y")) << u"DO"_s << false
            << QString() << u"1154UT invalid sub-block header"_s;
        // The three bytes left over begin with the wanted id, yet a header needs five. A match on
        // the id alone would be wrong here.
        QTest::newRow("header cut short")
            << ut(W::utSubBlock("OD", "x") + "DO0") << u"DO"_s << false << QString() << u"1154UT sub-block too small"_s;
    }

    void test1154UTSubBlocks()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(QString, text);
        QFETCH(QString, warning);

        const Vendor1154UTBlock utBlock(blockOf(record));
        QVERIFY(utBlock.isValid());
        const auto v = utBlock.findSubBlock(id);
        QCOMPARE(v.isValid(), found);
        if (found) {
            const auto sub = v.value<Vendor1154UTSubBlock>();
            QCOMPARE(sub.toString(), text);
            // Header of five bytes: two of id and three of length.
            QCOMPARE(sub.size(), sub.contentSize() + 5);
            QCOMPARE(QByteArray(sub.id(), 2), id.toUtf8());
        }
        QVERIFY2(isOneWarning(takeWarnings(), warning), qPrintable(warning));
    }

    // Decodes a record with two entries, field by field. The values use several different bytes
    // where they can, so a swapped byte order or a field read at the wrong offset shows up.
    void test0080VU()
    {
        VuEntry first;
        first.authorization = 0x01020304;
        first.kvp = 6262;
        first.product = 9999;
        first.pv = 6100;
        first.from = vdv(2024, 3, 15, 10, 30, 0);
        // 58 is even and so survives the two-second resolution of the packed time.
        first.until = vdv(2024, 3, 16, 3, 0, 58);
        first.price = 0x0A0B0C;
        // Above the largest signed 32-bit value, 2147483647, so the number has to be read and
        // returned unsigned.
        first.sequence = 4000000000u;
        first.areas = "\x01\x02\x03";
        VuEntry second;
        second.authorization = 7;
        second.price = 1250;

        // In the content the first entry starts at byte 7 and the second at 7 + 26 + 3 = 36,
        // behind the three area bytes. Terminal number 258 is 0x0102, which would read as 513 with
        // its bytes swapped.
        const Vendor0080VUBlock record(blockOf(vu(258, 0x123456, 2, 2, vuEntry(first) + vuEntry(second))));
        QVERIFY(record.isValid());
        const auto common = record.commonData();
        QCOMPARE(common.terminalNumber(), 258u);
        QCOMPARE(common.samNumber(), 0x123456u);
        QCOMPARE(common.numberOfPersons(), 2u);
        QCOMPARE(common.numberOfTickets(), 2u);

        const auto t0 = record.ticketData(0);
        QVERIFY(!t0.isNull());
        QCOMPARE(t0.authorizationNumber(), 0x01020304u);
        QCOMPARE(t0.kvpOrgId(), 6262u);
        QCOMPARE(t0.productNumber(), 9999u);
        QCOMPARE(t0.pvOrgId(), 6100u);
        QCOMPARE(t0.validFrom(), QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        QCOMPARE(t0.validUntil(), QDateTime(QDate(2024, 3, 16), QTime(3, 0, 58)));
        QCOMPARE(t0.price(), 0x0A0B0Cu);
        QCOMPARE(t0.samSequnceNumber(), 4000000000u);
        QCOMPARE(t0.areaListLength(), 3u);

        // the second entry starts behind the first one's area list
        const auto t1 = record.ticketData(1);
        QVERIFY(!t1.isNull());
        QCOMPARE(t1.authorizationNumber(), 7u);
        QCOMPARE(t1.price(), 1250u);
        // Four zero bytes mean month 0 and day 0, which is no date, so the result must be invalid
        // and not some day in 1990.
        QVERIFY(!t1.validFrom().isValid());
        QVERIFY(record.ticketData(2).isNull());
        QVERIFY(record.ticketData(-1).isNull());
        // Asking for an index outside the range is an ordinary question and logs nothing.
        QVERIFY(takeWarnings().isEmpty());

        // the gadgets carry their fields to scripts
        const auto v = QVariant::fromValue(t0);
        // Reads by property name from the memory inside the variant, as a script engine would. If
        // the property were renamed, the lookup would give an invalid variant and the comparison
        // would fail.
        QCOMPARE(Vendor0080VUTicketData::staticMetaObject
                     .property(Vendor0080VUTicketData::staticMetaObject.indexOfProperty("kvpOrgId"))
                     .readOnGadget(v.constData()),
            QVariant(6262u));
    }

    // Records and entries that do not hold what they announce.
    void test0080VUHostile_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("entry");

        VuEntry e;
        // Ten area bytes make the whole entry 36 bytes long; the cuts below rely on that.
        e.areas = QByteArray(10, 'a');
        const auto entry = vuEntry(e);
        QTest::newRow("7 bytes, no entry") << vu(1, 1, 1, 0, {}) << true << 0 << false;
        // The announced count is not checked when the record is opened, only when an entry is
        // asked for.
        QTest::newRow("7 bytes announcing 255 entries") << vu(1, 1, 1, 255, {}) << true << 0 << false;
        // The `_ba` literal keeps its embedded zero bytes. A plain C string would end at the first
        // one and give an empty record. Six bytes are one short of the common data.
        QTest::newRow("6 bytes") << Uic9183Writer::record("0080VU", 1, "\0\1\0\0\1\1"_ba) << false << 0 << false;
        // 25 bytes leave out the length of the area list, the last byte of the fixed part.
        QTest::newRow("entry cut in its fixed part") << vu(1, 1, 1, 1, entry.left(25)) << true << 0 << false;
        // The length byte announces ten area bytes and none follow. The entry still counts as
        // present, because only its fixed part is required.
        QTest::newRow("entry of exactly its fixed part") << vu(1, 1, 1, 1, entry.left(26)) << true << 0 << true;
        // The first entry claims 26 + 10 bytes, which leaves 16 of the 52 for the second, too few
        // for its fixed part. Stepping by 26 alone would take the filler for an entry.
        QTest::newRow("second entry behind a long area list")
            << vu(1, 1, 1, 2, entry.left(26) + QByteArray(26, 'x')) << true << 1 << false;
        // The bytes of a second entry are there, but the count of 1 rules.
        QTest::newRow("index beyond the count") << vu(1, 1, 1, 1, entry + entry) << true << 1 << false;
        // Reaching index 254 means stepping over 254 entries of 36 bytes, 9144 bytes in all, at
        // the highest count one byte can hold.
        QTest::newRow("255 entries, last one there") << vu(1, 1, 1, 255, entry.repeated(255)) << true << 254 << true;
        QTest::newRow("255 entries announced, one there") << vu(1, 1, 1, 255, entry) << true << 254 << false;
    }

    void test0080VUHostile()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, valid);
        QFETCH(int, index);
        QFETCH(bool, entry);

        const Vendor0080VUBlock vuBlock(blockOf(record));
        QCOMPARE(vuBlock.isValid(), valid);
        // An invalid record has null common data, and the entry lookup below must cope with it as
        // well.
        QCOMPARE(vuBlock.commonData().isNull(), !valid);
        const auto t = vuBlock.ticketData(index);
        QCOMPARE(t.isNull(), !entry);
        if (!entry) {
            // a null entry reads as zeros
            takeWarnings();
            // Accessors of a null entry may be called: numbers read as 0 and times as invalid.
            QCOMPARE(t.authorizationNumber(), 0u);
            QVERIFY(!t.validUntil().isValid());
        }
    }

    // Walks over records full of tiny or broken sub-blocks end, and stay inside.
    void testLongWalks_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");

        using W = Uic9183Writer;
        // Empty S-blocks are the smallest step, 8 bytes each, so the wanted one lies behind 7200
        // bytes. A step that left out the header would never advance.
        QTest::newRow("0080BL of empty S-blocks")
            << bl3(W::sBlock("000", {}).repeated(900) + W::sBlock("999", "x")) << u"999"_s << true;
        QTest::newRow("1154UT of empty sub-blocks")
            << ut(W::utSubBlock("AA", {}).repeated(1500) + W::utSubBlock("ZZ", "x")) << u"ZZ"_s << true;
        // The first step is 5 + 999 = 1004 bytes, which still lies inside the 7500. As 1004 leaves
        // 4 when divided by 5, the walk lands on the last digit of a header and reads `9AA99`,
        // whose length `A99` is no number, and stops.
        QTest::newRow("1154UT of lengths 999")
            << ut(W::utSubBlock("AA", {}).replace(2, 3, "999").repeated(1500)) << u"ZZ"_s << false;
    }

    void testLongWalks()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, id);
        QFETCH(bool, found);

        const auto block = blockOf(record);
        QVERIFY(!block.isNull());
        // The length of the id picks the record class: three characters for 0080BL, two for
        // 1154UT.
        const QVariant v
            = id.size() == 3 ? Vendor0080BLBlock(block).findSubBlock(id) : Vendor1154UTBlock(block).findSubBlock(id);
        QCOMPARE(v.isValid(), found);
        // The walk must give up at the first broken sub-block, not log one warning for each.
        QVERIFY(takeWarnings().size() <= 1);
    }

    // Scripts get the record classes by name from the parser.
    void testParserBlock_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");

        using W = Uic9183Writer;
        const auto head = W::head();
        QTest::newRow("0080BL") << head + bl3(W::sBlock("001", "x")) << u"0080BL"_s
                                << QMetaType::fromType<Vendor0080BLBlock>().id();
        // A record its class refuses comes back as an invalid variant and not as a generic block,
        // so a script cannot mistake it for usable data. The cast gives the value the column's
        // type, int.
        QTest::newRow("0080BL of version 1") << head
                + W::record("0080BL", 1,
                    "000"
                    "00") << u"0080BL"_s << int(QMetaType::UnknownType);
        QTest::newRow("0080VU") << head + vu(1, 2, 3, 0, {}) << u"0080VU"_s
                                << QMetaType::fromType<Vendor0080VUBlock>().id();
        QTest::newRow("0080VU too short")
            << head + W::record("0080VU", 1, "abc") << u"0080VU"_s << int(QMetaType::UnknownType);
        QTest::newRow("1154UT") << head + ut(W::utSubBlock("KJ", "x")) << u"1154UT"_s
                                << QMetaType::fromType<Vendor1154UTBlock>().id();
        QTest::newRow("1154UT absent") << head << u"1154UT"_s << int(QMetaType::UnknownType);
        // The vendor class is chosen by the exact name. In another case the result is a generic
        // block without the vendor accessors.
        QTest::newRow("case matters") << head + ut(W::utSubBlock("KJ", "x")) << u"1154ut"_s
                                      << QMetaType::fromType<Uic9183Block>().id();
    }

    void testParserBlock()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, name);
        QFETCH(int, type);

        Uic9183Parser parser;
        parser.parse(Uic9183Writer::barcode(payload));
        // Holds for every row: a refused or absent vendor record does not invalidate the ticket
        // around it.
        QVERIFY(parser.isValid());
        const auto v = parser.block(name);
        QCOMPARE(v.metaType().id(), type);
    }

    // Calls the searches through the meta-object, where a missing invokable mark or a changed
    // signature would go unnoticed by the compiler.
    void testScriptSubBlockSearch()
    {
        using W = Uic9183Writer;
        Uic9183Parser parser;
        parser.parse(W::barcode(W::head() + bl3(W::sBlock("028", "Anna#Muster")) + ut(W::utSubBlock("KJ", "Jan"))));

        // the path a script takes: the record, then its invokable search
        const auto bl = parser.block(u"0080BL"_s);
        QVariant found;
        const auto *mo = &Vendor0080BLBlock::staticMetaObject;
        // The signature must be in normalized form, without const or reference; otherwise the
        // index is -1 and the method invalid.
        const auto method = mo->method(mo->indexOfMethod("findSubBlock(QString)"));
        QVERIFY(method.isValid());
        // `invokeOnGadget` takes a non-const pointer, whereas the variant only lends its content
        // as const.
        QVERIFY(method.invokeOnGadget(
            const_cast<void *>(bl.constData()), Q_RETURN_ARG(QVariant, found), Q_ARG(QString, u"028"_s)));
        QCOMPARE(found.value<Vendor0080BLSubBlock>().toString(), u"Anna#Muster"_s);

        const auto utVariant = parser.block(u"1154UT"_s);
        const auto *utMo = &Vendor1154UTBlock::staticMetaObject;
        QVERIFY(utMo->method(utMo->indexOfMethod("findSubBlock(QString)"))
                    .invokeOnGadget(const_cast<void *>(utVariant.constData()), Q_RETURN_ARG(QVariant, found),
                        Q_ARG(QString, u"KJ"_s)));
        QCOMPARE(found.value<Vendor1154UTSubBlock>().toString(), u"Jan"_s);
    }
};

// A console application is enough. The moc output is included below because the class with
// `Q_OBJECT` is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(Uic9183VendorRecordsTest)

#include "tst_uic9183vendorrecords.moc"
