/*
 * Checks how BitView numbers the bits of a buffer and cuts whole bytes out of it at arbitrary bit
 * offsets. Each _data slot fills a table, and Qt Test runs the slot of the same name once per row.
 * Bit 0 is the most significant bit of the first byte, and positions before or after the data read
 * as zero in both lookups.
 */
#include "uper/bitview.h"

#include <QTest>

using namespace Tavimo;

class BitViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void at_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");

        const QByteArray b("\x81\x40", 2);
        QTest::newRow("most significant bit of the first byte comes first") << b << 0 << 1;
        QTest::newRow("least significant bit of the first byte") << b << 7 << 1;
        QTest::newRow("inside a byte") << b << 3 << 0;
        QTest::newRow("second bit of the second byte") << b << 9 << 1;
        QTest::newRow("last bit") << b << 15 << 0;
        QTest::newRow("at the end") << b << 16 << 0;
        QTest::newRow("negative index") << b << -1 << 0;
        QTest::newRow("empty view") << QByteArray() << 0 << 0;
    }
    void at()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, index);
        QFETCH(int, expected);
        const BitView view(data.constData(), data.size());
        QCOMPARE(view.size(), data.size() * 8);
        QCOMPARE(int(view.at(index)), expected);
    }
    void bytesAt_data()
    {
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QByteArray>("expected");

        // data: 0xA5 0x3C 0xF0 0x0F
        QTest::newRow("aligned") << qsizetype(8) << qsizetype(2) << QByteArray("\x3C\xF0", 2);
        // 0xA5 0x3C 0xF0 is 10100101 00111100 11110000; from bit 1 the first eight bits are
        // 01001010 (0x4A) and the next eight 01111001 (0x79).
        QTest::newRow("one bit in") << qsizetype(1) << qsizetype(2) << QByteArray("\x4A\x79", 2);
        QTest::newRow("seven bits in") << qsizetype(7) << qsizetype(3) << QByteArray("\x9E\x78\x07", 3);
        // Bits 20 to 27 are zero; the last four data bits, 1111, are then filled up with four
        // zeros to 0xF0. The explicit length keeps the leading zero byte.
        QTest::newRow("four bits in, last byte half past the end")
            << qsizetype(20) << qsizetype(2) << QByteArray("\x00\xF0", 2);
        QTest::newRow("unaligned, past the end reads zeros")
            << qsizetype(27) << qsizetype(3) << QByteArray("\x78\x00\x00", 3);
        QTest::newRow("beyond the data") << qsizetype(64) << qsizetype(2) << QByteArray(2, '\0');
        // Bits -4 to -1 read as zeros, followed by the top four bits of 0xA5 (1010), which gives
        // 00001010.
        QTest::newRow("negative offset") << qsizetype(-4) << qsizetype(1) << QByteArray("\x0A", 1);
        QTest::newRow("no bytes") << qsizetype(3) << qsizetype(0) << QByteArray();
    }
    void bytesAt()
    {
        QFETCH(qsizetype, offset);
        QFETCH(qsizetype, count);
        QFETCH(QByteArray, expected);
        const QByteArray data("\xA5\x3C\xF0\x0F", 4);
        const BitView view(data.constData(), data.size());
        QCOMPARE(view.bytesAt(offset, count).toHex(), expected.toHex());
    }
};

QTEST_GUILESS_MAIN(BitViewTest)
#include "tst_bitview.moc"
