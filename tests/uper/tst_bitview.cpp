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
};

QTEST_GUILESS_MAIN(BitViewTest)
#include "tst_bitview.moc"
