/*
 * Checks which part of a text the scanner reports as a terminal, given caller patterns for what
 * precedes and follows it. The data rows feed testScan, which builds a scanner from prefix and
 * suffix, scans the text once and compares name and range. Ranges count UTF-16 units with an
 * exclusive end, and a miss is a null name with both positions at -1.
 */
#include "scripting/terminalscanner.h"

#include <QTest>

using namespace Tavimo;

class TerminalScannerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testScan_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");

        const auto any = QStringLiteral("^.*");
        const auto end = QStringLiteral("$");
        // The range begins at the space after the comma, index 24, so the comma stays outside it
        // while "Terminal 2E" runs up to 36.
        QTest::newRow("comma and terminal")
            << any << end << QStringLiteral("Paris Charles de Gaulle, Terminal 2E") << QStringLiteral("2E") << 24 << 36;
        QTest::newRow("terminal ignoring case")
            << any << end << QStringLiteral("MADRID TERMINAL 1") << QStringLiteral("1") << 6 << 17;
        QTest::newRow("dash and aerogare")
            << any << end << QStringLiteral("Nice - Aerogare 2") << QStringLiteral("2") << 6 << 17;
        // Parentheses belong to the range, but the space before them does not: the greedy "^.*"
        // has already consumed index 4.
        QTest::newRow("terminal in parentheses")
            << any << end << QStringLiteral("Nice (Terminal 1)") << QStringLiteral("1") << 5 << 17;
        QTest::newRow("name before aerogare in parentheses")
            << any << end << QStringLiteral("Lyon (1 Aerogare)") << QStringLiteral("1") << 5 << 17;
        QTest::newRow("short form") << any << end << QStringLiteral("Madrid T1") << QStringLiteral("1") << 6 << 9;
        QTest::newRow("short form with dash and letter")
            << any << end << QStringLiteral("Madrid T-4S") << QStringLiteral("4S") << 6 << 11;
        QTest::newRow("short form in parentheses")
            << any << end << QStringLiteral("Madrid (T2)") << QStringLiteral("2") << 7 << 11;
        QTest::newRow("lone surrogate elsewhere in the text")
            << any << end << (QChar(0xD800) + QStringLiteral("Madrid T1")) << QStringLiteral("1") << 7 << 10;
        QTest::newRow("short form is case-sensitive")
            << any << end << QStringLiteral("Madrid t1") << QString() << -1 << -1;
        QTest::newRow("suffix must follow")
            << any << end << QStringLiteral("Nice (Terminal 1) Arrivals") << QString() << -1 << -1;
        // With a prefix ending at "Nice", the space at index 4 falls into the range, which starts
        // at 4 instead of 5.
        QTest::newRow("caller's suffix") << QStringLiteral("Nice") << QStringLiteral(" Arrivals")
                                         << QStringLiteral("Nice (Terminal 1) Arrivals") << QStringLiteral("1") << 4
                                         << 17;
        QTest::newRow("no terminal") << any << end << QStringLiteral("Frankfurt") << QString() << -1 << -1;
        QTest::newRow("invalid caller pattern")
            << QStringLiteral("(") << end << QStringLiteral("Madrid T1") << QString() << -1 << -1;
    }
    void testScan()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, start);
        QFETCH(int, end);

        if (!QRegularExpression(prefix).isValid()) {
            // Expectations must be registered before the scanner exists. An ignored message that
            // never arrives fails the test, so this call and the four in the loop demand at least
            // five warnings.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid terminal pattern:")));
            for (int i = 1; i < 5; ++i) {
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid terminal pattern:")));
            }
        }
        const TerminalScanner scanner(prefix, suffix);
        const auto m = scanner.scan(text);
        QCOMPARE(m.name, name);
        // QCOMPARE treats null and empty strings as equal, so nullness needs its own check.
        QCOMPARE(m.name.isNull(), name.isNull());
        QCOMPARE(m.start, start);
        QCOMPARE(m.end, end);
    }
};

QTEST_GUILESS_MAIN(TerminalScannerTest)

#include "tst_terminalscanner.moc"
