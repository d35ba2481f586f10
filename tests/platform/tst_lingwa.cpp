/*
 * Checks how localized strings fill their numbered placeholders. Arguments are supplied one by one
 * through subs(), whose result carries on the chain, and toString() gives the final text; the
 * first argument belongs to %1, the second to %2.
 */
#include <lingwa/lingwa.h>

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class LingwaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testSubs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no placeholder") << u"Ticket"_s << QStringList() << u"Ticket"_s;
        QTest::newRow("in order") << u"%1 to %2"_s << QStringList { u"A"_s, u"B"_s } << u"A to B"_s;
        QTest::newRow("placeholders out of order")
            << u"%2 from %1"_s << QStringList { u"A"_s, u"B"_s } << u"B from A"_s;
        // Inserted text is not scanned again. Chained QString::arg() calls would first give "%2
        // and %2" and then "x and x".
        QTest::newRow("argument holding a placeholder stays")
            << u"%1 and %2"_s << QStringList { u"%2"_s, u"x"_s } << u"%2 and x"_s;
        QTest::newRow("placeholder without argument stays") << u"%1 %3"_s << QStringList { u"a"_s } << u"a %3"_s;
        QTest::newRow("percent sign alone") << u"100% %1"_s << QStringList { u"sure"_s } << u"100% sure"_s;
        // Read as placeholder ten, which has no argument, and not as %1 followed by a zero, which
        // would give "a0".
        QTest::newRow("two-digit placeholder") << u"%10"_s << QStringList { u"a"_s } << u"%10"_s;
        // The number overflows 64 bits and must not wrap around to a valid index.
        QTest::newRow("huge placeholder number")
            << u"%99999999999999999999"_s << QStringList { u"a"_s } << u"%99999999999999999999"_s;
    }
    void testSubs()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The UTF-8 buffer is a temporary that ends with this statement, so s must not depend on
        // that pointer later.
        auto s = lingwad("tavimo6", text.toUtf8().constData());
        for (const auto &a : args) {
            s = s.subs(a);
        }
        QCOMPARE(s.toString(), expected);
    }

    void testNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("expected");

        QTest::newRow("decimal") << 42 << 0 << 10 << u"Seat 42"_s;
        // Width 3 pads on the left with spaces, so the label's own space is followed by two more.
        QTest::newRow("padded") << 7 << 3 << 10 << u"Seat   7"_s;
        QTest::newRow("hexadecimal") << 255 << 0 << 16 << u"Seat ff"_s;
        QTest::newRow("negative") << -5 << 0 << 10 << u"Seat -5"_s;
    }
    void testNumbers()
    {
        QFETCH(int, number);
        QFETCH(int, fieldWidth);
        QFETCH(int, base);
        QFETCH(QString, expected);
        QCOMPARE(lingwadc("tavimo6", "seat label", "Seat %1").subs(number, fieldWidth, base).toString(), expected);
    }
};

QTEST_GUILESS_MAIN(LingwaTest)
#include "tst_lingwa.moc"
