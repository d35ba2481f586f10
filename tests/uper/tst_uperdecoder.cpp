/*
 * Checks UPERDecoder against hand-encoded input. read_data() lists input bytes, a function calling
 * one decoder method, and the value, bit offset and error text expected afterwards; read() runs
 * once per row on a fresh decoder. The offset is compared as well as the value, because a read
 * that takes the wrong number of bits spoils whatever is decoded after it. The remaining tests
 * cover bit order in bitsets, repeated errors and lists whose announced length exceeds the data.
 */
#include "uper/uperdecoder.h"

#include <QTest>

using namespace Tavimo;

// Lets a QVariant hold this function type, which is how a test row stores its reader and QFETCH
// gets it back.
Q_DECLARE_METATYPE(std::function<QVariant(UPERDecoder &)>)

using Reader = std::function<QVariant(UPERDecoder &)>;

// "0101 1..." as bytes, padded with zero bits; spaces are for reading only
static QByteArray bits(const char *text)
{
    QByteArray out;
    int n = 0;
    for (const char *c = text; *c; ++c) {
        if (*c != '0' && *c != '1') {
            continue;
        }
        // n counts digits, not characters, so spaces never shift a bit. The ninth digit (n = 8)
        // opens a second zero byte and, if it is 1, sets that byte's top bit, 0x80 >> 0.
        if (n % 8 == 0) {
            out.push_back('\0');
        }
        if (*c == '1') {
            out[out.size() - 1] = char(quint8(out.back()) | (0x80 >> (n % 8)));
        }
        ++n;
    }
    return out;
}

class UPERDecoderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<QByteArray>("error");

        // Captures the bounds by value, since the reader runs in read(), long after this call has
        // returned. Binding them here also gives rows with different bounds the same one-argument
        // function type.
        const auto constrained = [](qint64 min, qint64 max) -> Reader {
            return [=](UPERDecoder &d) { return QVariant(d.readConstrainedWholeNumber(min, max)); };
        };
        const Reader length = [](UPERDecoder &d) { return QVariant(qint64(d.readLengthDeterminant())); };
        const Reader unconstrained = [](UPERDecoder &d) { return QVariant(d.readUnconstrainedWholeNumber()); };
        const Reader oid = [](UPERDecoder &d) { return QVariant(d.readObjectIdentifier()); };
        const Reader octets = [](UPERDecoder &d) { return QVariant(d.readOctetString()); };
        const Reader utf8 = [](UPERDecoder &d) { return QVariant(d.readUtf8String()); };
        const auto ia5 = [](int min, int max) -> Reader {
            return [=](UPERDecoder &d) { return QVariant(d.readIA5String(min, max)); };
        };
        // Expected error text for reads that must not report one. QByteArray treats null and empty
        // as equal, so either matches.
        const QByteArray none;

        // With a single possible value there is nothing to encode: the result comes from the
        // bounds and the four 1 bits stay unread.
        QTest::newRow("equal bounds take no bits")
            << bits("1111") << constrained(5, 5) << QVariant(qint64(5)) << qsizetype(0) << none;
        // The range 32000 - 1 = 31999 needs 15 bits. All ones give 32767, plus the minimum 1 makes
        // 32768; the sixteenth bit must be left alone.
        QTest::newRow("1..32000 takes 15 bits")
            << bits("111111111111111 1") << constrained(1, 32000) << QVariant(qint64(32768)) << qsizetype(15) << none;
        QTest::newRow("negative minimum")
            << bits("0000000") << constrained(-60, 60) << QVariant(qint64(-60)) << qsizetype(7) << none;
        // Four bits are needed for 0..11 but can hold up to 15. The decoder neither clamps such a
        // value nor reports an error.
        QTest::newRow("above the maximum is returned as read")
            << bits("1111") << constrained(0, 11) << QVariant(qint64(15)) << qsizetype(4) << none;
        // The raw value 2^64 - 1 added to the minimum -2^63 gives 2^63 - 1, so the range and the
        // sum have to be computed without signed overflow.
        QTest::newRow("full 64-bit range does not overflow")
            << QByteArray(8, '\xff')
            << constrained(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())
            << QVariant(std::numeric_limits<qint64>::max()) << qsizetype(64) << none;
        // The offset advances by the 4 bits the range 10 requires even though no data is there,
        // and the zero bits yield the minimum.
        QTest::newRow("past the end reads zeros")
            << QByteArray() << constrained(10, 20) << QVariant(qint64(10)) << qsizetype(4) << none;

        QTest::newRow("length 127") << QByteArray("\x7f") << length << QVariant(qint64(127)) << qsizetype(8) << none;
        // The leading bits 10 announce a 14-bit length: 0x80 0x80 leaves 000000 10000000, which is
        // 128. Lengths up to 127 fit the one-octet form above.
        QTest::newRow("length 128 in two octets")
            << QByteArray("\x80\x80") << length << QVariant(qint64(128)) << qsizetype(16) << none;
        QTest::newRow("length 16383") << QByteArray("\xbf\xff") << length << QVariant(qint64(16383)) << qsizetype(16)
                                      << none;
        // The leading bits 11 announce fragments of 16384, counted by the low six bits; 0xc1 means
        // one. Counts of 0 and 5, in the next two rows, are rejected.
        QTest::newRow("one fragment of 16384")
            << QByteArray("\xc1") << length << QVariant(qint64(16384)) << qsizetype(8) << none;
        QTest::newRow("length 0xc0 is invalid")
            << QByteArray("\xc0") << length << QVariant(qint64(0)) << qsizetype(8)
            << QByteArray("uPER decoding error at offset 8: Encountered invalid length determinant.");
        QTest::newRow("length 0xc5 is invalid")
            << QByteArray("\xc5") << length << QVariant(qint64(0)) << qsizetype(8)
            << QByteArray("uPER decoding error at offset 8: Encountered invalid length determinant.");
        QTest::newRow("empty view gives length 0")
            << QByteArray() << length << QVariant(qint64(0)) << qsizetype(8) << none;

        QTest::newRow("integer 5") << QByteArray("\x01\x05") << unconstrained << QVariant(qint64(5)) << qsizetype(16)
                                   << none;
        QTest::newRow("integer -1") << QByteArray("\x01\xff") << unconstrained << QVariant(qint64(-1)) << qsizetype(16)
                                    << none;
        // The leading zero octet keeps the number positive: 0xff alone is -1, as the row above
        // shows. The explicit size is needed because a QByteArray built from a plain literal stops
        // at the first NUL.
        QTest::newRow("integer 255") << QByteArray("\x02\x00\xff", 3) << unconstrained << QVariant(qint64(255))
                                     << qsizetype(24) << none;
        QTest::newRow("integer beyond 32 bits") << QByteArray("\x05\x01\x2a\x05\xf2\x00", 6) << unconstrained
                                                << QVariant(qint64(5000000000)) << qsizetype(48) << none;
        QTest::newRow("negative integer of 8 octets")
            << QByteArray("\x08\x80\x00\x00\x00\x00\x00\x00\x00", 9) << unconstrained
            << QVariant(std::numeric_limits<qint64>::min()) << qsizetype(72) << none;
        // The length is refused before any value octet is read, so the offset stays just behind
        // the length octet.
        QTest::newRow("integer of 9 octets")
            << QByteArray("\x09") << unconstrained << QVariant(qint64(0)) << qsizetype(8)
            << QByteArray("uPER decoding error at offset 8: Encountered INTEGER bigger than 64bit, not implemented.");
        QTest::newRow("integer of no octets")
            << QByteArray("\x00", 1) << unconstrained << QVariant(qint64(0)) << qsizetype(8) << none;

        QTest::newRow("fixed-size IA5 reads no count")
            << bits("1000101 1010101 1010010") << ia5(3, 3) << QVariant(QByteArray("EUR")) << qsizetype(21) << none;
        // The count is stored as its distance from the minimum: range 1 takes one bit, and a 1
        // means 1 + 1 = 2 characters of 7 bits, 15 bits in all.
        QTest::newRow("IA5 of 1..2 has a 1-bit count")
            << bits("1 1000001 1000010") << ia5(1, 2) << QVariant(QByteArray("AB")) << qsizetype(15) << none;

        // The announced length wins over the data: three octets are returned and 8 + 24 bits
        // consumed, with zeros for the two that are absent.
        QTest::newRow("octets past the end are zeros")
            << QByteArray("\x03\x41", 2) << octets << QVariant(QByteArray("A\0\0", 3)) << qsizetype(32) << none;
        QTest::newRow("UTF-8 past the end")
            << QByteArray("\x02\xc3", 2) << utf8 << QVariant(QString::fromUtf8("\xc3\0", 2)) << qsizetype(24) << none;

        // The first octet packs two arcs: 0x2a is 42 = 1 * 40 + 2. Later arcs use 7 bits per
        // octet, so 0x86 0x48 is 6 * 128 + 72 = 840.
        QTest::newRow("OID 1.2.840") << QByteArray("\x03\x2a\x86\x48") << oid << QVariant(QByteArray("1.2.840"))
                                     << qsizetype(32) << none;
        QTest::newRow("OID 2.16.840") << QByteArray("\x03\x60\x86\x48") << oid << QVariant(QByteArray("2.16.840"))
                                      << qsizetype(32) << none;
        // The packed first two arcs can span several octets: 0x88 0x37 is 8 * 128 + 55 = 1079, and
        // 1079 - 2 * 40 = 999.
        QTest::newRow("OID 2.999") << QByteArray("\x02\x88\x37") << oid << QVariant(QByteArray("2.999"))
                                   << qsizetype(24) << none;
        // Unlike octet strings, a truncated OID is not padded: the result is empty and only the
        // length octet is consumed.
        QTest::newRow("OID longer than the data")
            << QByteArray("\x05\x2a") << oid << QVariant(QByteArray()) << qsizetype(8) << none;
        QTest::newRow("OID on an empty view") << QByteArray() << oid << QVariant(QByteArray()) << qsizetype(8) << none;
    }
    void read()
    {
        QFETCH(QByteArray, data);
        QFETCH(Reader, reader);
        QFETCH(QVariant, expected);
        QFETCH(qsizetype, offset);
        QFETCH(QByteArray, error);

        UPERDecoder decoder(BitView(data.constData(), data.size()));
        // Has to come before the next two checks, which look at the state this read leaves in the
        // decoder.
        QCOMPARE(reader(decoder), expected);
        QCOMPARE(decoder.offset(), offset);
        QCOMPARE(decoder.errorMessage(), error);
    }

    void bitset()
    {
        const auto data = bits("1 0000000000 0000000000 0000000000 0000000000 11 1");
        UPERDecoder decoder(BitView(data.constData(), data.size()));
        // The first bit read lands in the highest index, 42, and the last in index 0. The 44th
        // digit of the input stays for readBoolean(), which shows that exactly 43 bits were taken.
        const auto set = decoder.readBitset<43>();
        QVERIFY(set[42]);
        QVERIFY(!set[41]);
        QVERIFY(set[1]);
        QVERIFY(set[0]);
        QCOMPARE(decoder.offset(), 43);
        QVERIFY(decoder.readBoolean());
    }

    void lastErrorWins()
    {
        UPERDecoder decoder(BitView("\xc0\xff", 2));
        decoder.readLengthDeterminant();
        decoder.readLengthDeterminant();
        // Both octets are invalid lengths. The first error was raised at offset 8, so 16 shows
        // that the second replaced it.
        QCOMPARE(decoder.errorMessage(),
            QByteArray("uPER decoding error at offset 16: Encountered invalid length determinant."));
    }

    void oversizedList_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("maximumElements");
        // After the length, 8 bits remain and each number in 0..1 takes one, so at most 8 of the
        // announced 16384 can be real.
        QTest::newRow("16384 numbers in two bytes") << QByteArray("\xc1\x00", 2) << 8;
        QTest::newRow("16383 numbers in three bytes") << QByteArray("\xbf\xff\x00", 3) << 8;
    }
    void oversizedList()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, maximumElements);
        UPERDecoder decoder(BitView(data.constData(), data.size()));
        const auto list = decoder.readSequenceOfConstrainedWholeNumber(0, 1);
        QVERIFY(list.size() <= maximumElements);
        // Catches a list that reserves memory for the announced count before reading the elements.
        QVERIFY(list.capacity() <= maximumElements * 2);
        QVERIFY(decoder.hasError());

        UPERDecoder strings(BitView(data.constData(), data.size()));
        QVERIFY(strings.readSequenceOfUtf8String().size() <= maximumElements);
        QVERIFY(strings.hasError());
    }

    void listEndingAtTheData()
    {
        // two 4-bit numbers that end exactly with the data are no error
        UPERDecoder decoder(BitView("\x02\x12", 2));
        // The length octet 0x02 and the two 4-bit numbers in 0x12 use up all 16 bits, the boundary
        // case of the check for oversized lists.
        QCOMPARE(decoder.readSequenceOfConstrainedWholeNumber(0, 15), (QList<int> { 1, 2 }));
        QVERIFY(!decoder.hasError());
    }
};

QTEST_GUILESS_MAIN(UPERDecoderTest)
#include "tst_uperdecoder.moc"
