/*
 * Checks the reading of BER elements, tag, length and content, from byte arrays, and the writing
 * of lengths. Each test decodes hex strings and compares sizes, offsets and content; the tests go
 * from one element to walking children, searching them by tag, and encoding a length that is then
 * read back. Malformed input has to give an invalid element, never a read outside the data or the
 * parent's content.
 */
#include "tickets/vdv/berelement.h"

#include <QBuffer>
#include <QTest>

using namespace Tavimo;

// The data slots list encodings as hex, and the slot of the same name runs once for each row.
class BerElementTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Single elements at the edges of the format. A limit of -1 leaves the view bounded by the
    // data alone. Rows marked invalid also expect type and sizes of 0, so a failed read leaves no
    // half-filled element.
    void element_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("contentSize");
        QTest::addColumn<int>("size");

        const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
        QTest::newRow("empty content") << hex("0400") << 0 << -1 << true << 0x04u << 0 << 2;
        QTest::newRow("single byte") << hex("04") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("constructed") << hex("3003020105") << 0 << -1 << true << 0x30u << 3 << 5;
        // `7F21` is the tag; `81` says that one length byte follows and `80` is 128. The total is
        // 2 + 2 + 128 = 132.
        QTest::newRow("two tag bytes, one length byte")
            << hex("7F218180") + QByteArray(128, 'x') << 0 << -1 << true << 0x7F21u << 128 << 132;
        QTest::newRow("two length bytes") << hex("02820003010203") << 0 << -1 << true << 0x02u << 3 << 7;
        // Well formed as BER, but the reader accepts at most two bytes after the length prefix.
        QTest::newRow("three length bytes") << hex("02830000020102") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("length bytes missing") << hex("0282") << 0 << -1 << false << 0u << 0 << 0;
        // A length of `80` means that the content runs up to two zero bytes. These count towards
        // the size but not the content: 1 + 1 + 3 + 2 = 7.
        QTest::newRow("indefinite length") << hex("30800201050000") << 0 << -1 << true << 0x30u << 3 << 7;
        QTest::newRow("indefinite length, empty") << hex("30800000") << 0 << -1 << true << 0x30u << 0 << 4;
        QTest::newRow("indefinite length without end") << hex("3080020105") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("end of contents half outside the data")
            << hex("308002010500") << 0 << -1 << false << 0u << 0 << 0;
        // The data holds both closing zeros, but the limit of 6 hides the second, so the search
        // for the end must respect the view.
        QTest::newRow("end of contents half outside the view")
            << hex("30800201050000") << 0 << 6 << false << 0u << 0 << 0;
        QTest::newRow("content past the data") << hex("02050102") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("content past the view") << hex("0202010203") << 0 << 3 << false << 0u << 0 << 0;
        // When the low five bits of the first tag byte are all set, the tag goes on; it ends at
        // the first following byte without the high bit. `21` ends it here, while `81` in the next
        // rows asks for one more. At most three tag bytes are taken.
        QTest::newRow("high tag number") << hex("1F2100") << 0 << -1 << true << 0x1F21u << 0 << 3;
        QTest::newRow("three tag bytes") << hex("5F810100") << 0 << -1 << true << 0x5F8101u << 0 << 4;
        QTest::newRow("four tag bytes") << hex("5F81810100") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("tag runs to the end") << hex("5F8181") << 0 << -1 << false << 0u << 0 << 0;
        QTest::newRow("at an offset") << hex("FFFF020107") << 2 << -1 << true << 0x02u << 1 << 3;
        QTest::newRow("offset past the end") << hex("0400") << 5 << -1 << false << 0u << 0 << 0;
        QTest::newRow("negative offset") << hex("0400") << -1 << -1 << false << 0u << 0 << 0;
        // Adding any length to such an offset would overflow int, so it must be rejected before
        // the sum is formed.
        QTest::newRow("offset near the largest int")
            << hex("0400") << std::numeric_limits<int>::max() << 10 << false << 0u << 0 << 0;
    }
    void element()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, offset);
        QFETCH(int, limit);
        QFETCH(bool, valid);
        QFETCH(uint, type);
        QFETCH(int, contentSize);
        QFETCH(int, size);

        const BER::Element e(data, offset, limit);
        QCOMPARE(e.isValid(), valid);
        QCOMPARE(e.type(), type);
        QCOMPARE(e.contentSize(), contentSize);
        QCOMPARE(e.size(), size);
        if (valid) {
            // The element points into the caller's bytes instead of copying them, so they must
            // outlive it.
            QCOMPARE(e.rawData(), data.constData() + offset);
            QCOMPARE(e.contentData(), data.constData() + e.contentOffset());
            // Offsets count from the start of the data, not of the element, which the row with
            // offset 2 would reveal.
            QCOMPARE(e.contentOffset(), offset + e.typeSize() + e.lengthSize());
        } else {
            QVERIFY(!e.first().isValid());
            QVERIFY(!e.next().isValid());
        }
    }

    void children_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<uint>>("types");
        QTest::addColumn<QByteArray>("contents");

        const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
        QTest::newRow("one child") << hex("3003020105") << QList<uint> { 0x02 } << hex("05");
        QTest::newRow("two children") << hex("30060201010401AA") << QList<uint> { 0x02, 0x04 } << hex("01AA");
        // The data really holds the five bytes the child claims, but the parent ends after three.
        // Only the parent's bound can refuse the child.
        QTest::newRow("child longer than its parent") << hex("30030205010203040506") << QList<uint> {} << QByteArray();
        QTest::newRow("sibling behind the parent's end") << hex("300204000400") << QList<uint> { 0x04 } << QByteArray();
        // Children end at the two zero bytes; the `0401FF` behind them is outside the parent and
        // must not show up.
        QTest::newRow("children of an indefinite length")
            << hex("308002010104010200000401FF") << QList<uint> { 0x02, 0x04 } << hex("0102");
        // `FF` announces a longer tag and nothing follows, which ends the walk without spoiling
        // the first child.
        QTest::newRow("garbage behind the first child") << hex("3004020101FF") << QList<uint> { 0x02 } << hex("01");
    }
    void children()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<uint>, types);
        QFETCH(QByteArray, contents);

        const BER::Element parent(data);
        QVERIFY(parent.isValid());
        QList<uint> found;
        QByteArray content;
        // The walk has no separate end signal: running out of content and hitting garbage both
        // give an invalid child.
        for (auto child = parent.first(); child.isValid(); child = child.next()) {
            QVERIFY(child.contentOffset() + child.contentSize() <= parent.contentOffset() + parent.contentSize());
            found.push_back(child.type());
            content.append(child.contentData(), child.contentSize());
        }
        QCOMPARE(found, types);
        QCOMPARE(content, contents);
    }

    void find_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("content");

        const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
        QTest::newRow("first of two with the same tag") << hex("3006020101020102") << 0x02u << hex("01");
        // Tags are compared with all their bytes in one number, so `5F4E` is searched as 0x5F4E.
        QTest::newRow("two-byte tag") << hex("30070201015F4E01AB") << 0x5F4Eu << hex("AB");
        QTest::newRow("missing tag") << hex("3003020101") << 0x04u << QByteArray();
        // The wanted tag sits one level deeper, inside the child `3003`; the search covers direct
        // children only.
        QTest::newRow("grandchildren are not searched") << hex("30053003040100") << 0x04u << QByteArray();
    }
    void find()
    {
        QFETCH(QByteArray, data);
        QFETCH(uint, type);
        QFETCH(QByteArray, content);

        const auto e = BER::Element(data).find(type);
        // Empty content doubles as the mark for not found, so a row that expects a hit needs
        // content of at least one byte.
        QCOMPARE(e.isValid(), !content.isEmpty());
        QCOMPARE(QByteArray(e.contentData(), e.contentSize()), content);
    }

    // Values around each change of form: up to 127 the length is a single byte, from 128 on a
    // prefix of 0x80 plus the number of bytes comes first. 256 becomes `82 01 00`.
    void writeSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("encoded");

        QTest::newRow("0") << 0 << QByteArray::fromHex("00");
        QTest::newRow("127") << 127 << QByteArray::fromHex("7F");
        QTest::newRow("128") << 128 << QByteArray::fromHex("8180");
        QTest::newRow("256") << 256 << QByteArray::fromHex("820100");
        QTest::newRow("65536") << 65536 << QByteArray::fromHex("83010000");
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << QByteArray::fromHex("847FFFFFFF");
    }
    void writeSize()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, encoded);

        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        BER::Element::writeSize(&buffer, size);
        QCOMPARE(out, encoded);
        // what is written reads back, as far as the reader takes lengths
        if (encoded.size() <= 3) {
            // A prefix and two length bytes are the most the reader takes, hence the bound of 3.
            // It also spares the test from allocating content for the largest int.
            const BER::Element e(QByteArray(1, '\x04') + out + QByteArray(size, 'x'));
            QVERIFY(e.isValid());
            QCOMPARE(e.contentSize(), size);
        }
    }
};

QTEST_GUILESS_MAIN(BerElementTest)
#include "tst_berelement.moc"
