/*
 * Checks the times, dates and joined date-times found in free text, along with their positions.
 * The testScan rows state each expected result as one string, which describe() and the loop in
 * testScan rebuild from the scanner's results. Other tests cover first use from several threads,
 * reuse of one scanner, and the shortcut that returns a time only when it is the sole result.
 */
#include "scripting/timescanner.h"

#include <QDateTime>
#include <QTest>

#include <thread>

using namespace Tavimo;

namespace {
// Formats by the variant's exact type, so a date-time returned where a plain time is expected
// shows up as a mismatch. Seconds of a plain time are not printed and so go unchecked. Other types
// become "?", which matches no row.
QString describe(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QTime:
        return v.toTime().toString(u"HH:mm");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const auto dt = v.toDateTime();
        return dt.toString(Qt::ISODate)
            + (dt.timeSpec() == Qt::LocalTime ? QStringLiteral(" local") : QStringLiteral(" other"));
    }
    }
    return QStringLiteral("?");
}
} // namespace

// Qt Test runs the slots in declaration order. Placing another scanning test above
// testConcurrentFirstUse would let it use the patterns first and remove the race that test sets
// up.
class TimeScannerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // first in this program, so that the patterns are compiled by racing threads
    void testConcurrentFirstUse()
    {
        std::vector<std::thread> threads;
        // Sized before the threads start, so the vector never reallocates and each thread writes
        // only its own element without a lock.
        std::vector<QTime> times(8);
        for (std::size_t i = 0; i < times.size(); ++i) {
            // The index is captured by value because the loop goes on changing it while earlier
            // threads run.
            threads.emplace_back([&times, i] {
                TimeScanner scanner;
                times[i] = scanner.scanSingleTime(u"Boarding 7:45 pm");
            });
        }
        // Joining comes before the comparisons because it makes the threads' writes visible here.
        // A failing QCOMPARE also returns at once, and destroying a thread that is still joinable
        // would terminate the program.
        for (auto &t : threads) {
            t.join();
        }
        for (const auto &t : times) {
            QCOMPARE(t, QTime(19, 45));
        }
    }

    void testScan_data()
    {
        QTest::addColumn<QString>("text");
        // The end is exclusive: in "Departure 18:30" the time occupies indices 10 to 14, written
        // as 10-15.
        QTest::addColumn<QStringList>("matches"); // value@start-end

        QTest::newRow("24-hour time") << QStringLiteral("Departure 18:30")
                                      << QStringList { QStringLiteral("18:30@10-15") };
        QTest::newRow("pm glued") << QStringLiteral("10:30pm") << QStringList { QStringLiteral("22:30@0-7") };
        QTest::newRow("p.m. spaced") << QStringLiteral("10:30 p.m.") << QStringList { QStringLiteral("22:30@0-10") };
        // Hour 12 counts as 0 before the afternoon's 12 hours are added: 12:15 am gives 00:15,
        // 12:15 pm gives 12:15, and 10:30 pm gives 22:30.
        QTest::newRow("12 am is midnight") << QStringLiteral("12:15 am") << QStringList { QStringLiteral("00:15@0-8") };
        QTest::newRow("12 pm is noon") << QStringLiteral("12:15 pm") << QStringList { QStringLiteral("12:15@0-8") };
        QTest::newRow("0 pm is noon") << QStringLiteral("0:30 pm") << QStringList { QStringLiteral("12:30@0-7") };
        QTest::newRow("am glued") << QStringLiteral("10:30am") << QStringList { QStringLiteral("10:30@0-7") };
        QTest::newRow("single p") << QStringLiteral("7:05p") << QStringList { QStringLiteral("19:05@0-5") };
        QTest::newRow("Greek pm") << QStringLiteral("3:05 μ.μ.") << QStringList { QStringLiteral("15:05@0-9") };
        QTest::newRow("Arabic am") << QStringLiteral("3:05 ص") << QStringList { QStringLiteral("03:05@0-6") };
        QTest::newRow("h separator") << QStringLiteral("8h05") << QStringList { QStringLiteral("08:05@0-4") };
        QTest::newRow("hours suffix") << QStringLiteral("dep 1830 Hrs") << QStringList { QStringLiteral("18:30@4-12") };
        // "Uhr" stays outside the range, which ends at 8, whereas "Hrs" in the row above is part
        // of it.
        QTest::newRow("dot separator") << QStringLiteral("ab 18.30 Uhr") << QStringList { QStringLiteral("18:30@3-8") };
        // A letter right after the suffix rejects the whole candidate; it does not fall back to a
        // plain 10:30.
        QTest::newRow("letter after suffix") << QStringLiteral("10:30pmx") << QStringList {};
        QTest::newRow("hour out of range") << QStringLiteral("25:00") << QStringList {};
        QTest::newRow("minute out of range") << QStringLiteral("12:60") << QStringList {};
        QTest::newRow("digit follows") << QStringLiteral("10:300") << QStringList {};
        QTest::newRow("seconds follow") << QStringLiteral("10:30:15") << QStringList {};
        // Notations are not mixed within one text: once 19:45 is found with a colon, the dotted
        // 18.30 is not reported.
        QTest::newRow("first pattern found rules the text")
            << QStringLiteral("18.30 and 19:45") << QStringList { QStringLiteral("19:45@10-15") };
        QTest::newRow("two times") << QStringLiteral("18:30 - 19:45")
                                   << QStringList { QStringLiteral("18:30@0-5"), QStringLiteral("19:45@8-13") };
        QTest::newRow("Korean afternoon")
            << QStringLiteral("오후 3시 5분") << QStringList { QStringLiteral("15:05@0-8") };
        QTest::newRow("Korean morning") << QStringLiteral("오전3시 5분") << QStringList { QStringLiteral("03:05@0-7") };
        QTest::newRow("Chinese with colon")
            << QStringLiteral("下午3:05") << QStringList { QStringLiteral("15:05@0-6") };
        QTest::newRow("Chinese with characters")
            << QStringLiteral("上午9點30分") << QStringList { QStringLiteral("09:30@0-7") };
        QTest::newRow("Japanese") << QStringLiteral("3時05分") << QStringList { QStringLiteral("03:05@0-5") };
        // A date followed by a time after a single character becomes one local date-time covering
        // both, here 0-16.
        QTest::newRow("date and time joined")
            << QStringLiteral("24.12.2023 18:30") << QStringList { QStringLiteral("2023-12-24T18:30:00 local@0-16") };
        QTest::newRow("month name ignoring case")
            << QStringLiteral("24 DEC 2023 18:30") << QStringList { QStringLiteral("2023-12-24T18:30:00 local@0-17") };
        // A date counts only in a text that also holds a time, so this one yields nothing.
        QTest::newRow("date alone is not searched") << QStringLiteral("24.12.2023") << QStringList {};
        // Comma and space make a gap of two characters, from 10 to 12, so date and time remain
        // separate results.
        QTest::newRow("date and time two characters apart") << QStringLiteral(
            "24.12.2023, 18:30") << QStringList { QStringLiteral("2023-12-24@0-10"), QStringLiteral("18:30@12-17") };
        // 31 February is no date, so only the time survives and there is nothing to join it to.
        QTest::newRow("invalid date dropped")
            << QStringLiteral("31.02.2023 18:30") << QStringList { QStringLiteral("18:30@11-16") };
        QTest::newRow("unknown month name")
            << QStringLiteral("24 Xyz 2023 18:30") << QStringList { QStringLiteral("18:30@12-17") };
        // The gap before 11:00 is again one character, but its left neighbour is already a
        // date-time and takes no second time.
        QTest::newRow("joined pair not joined again")
            << QStringLiteral("01.02.2024 10:00 11:00")
            << QStringList { QStringLiteral("2024-02-01T10:00:00 local@0-16"), QStringLiteral("11:00@17-22") };
        // Joining works only with the date first. Results still come in text order.
        QTest::newRow("time before date stays apart") << QStringLiteral(
            "10:00 01.02.2024") << QStringList { QStringLiteral("10:00@0-5"), QStringLiteral("2024-02-01@6-16") };
        QTest::newRow("two dates and times") << QStringLiteral("dep 01.02.2024 10:00 arr 02 Feb 2024 11:30")
                                             << QStringList { QStringLiteral("2024-02-01T10:00:00 local@4-20"),
                                                    QStringLiteral("2024-02-02T11:30:00 local@25-42") };
        QTest::newRow("lone surrogate in the text")
            << (QChar(0xDC00) + QStringLiteral(" 18:30")) << QStringList { QStringLiteral("18:30@2-7") };
        QTest::newRow("empty") << QString() << QStringList {};
    }
    void testScan()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, matches);
        TimeScanner scanner;
        scanner.scan(text);
        QStringList result;
        for (const auto &m : scanner.results()) {
            // Folding value and range into one string lets a single comparison cover the number of
            // results, their order, types and positions.
            result.push_back(describe(m.value) + QLatin1Char('@') + QString::number(m.start) + QLatin1Char('-')
                + QString::number(m.end));
        }
        QCOMPARE(result, matches);
    }

    void testScanReplacesResults()
    {
        // The same scanner is used twice on purpose: a second scan without a match must leave no
        // 18:30 behind from the first.
        TimeScanner scanner;
        scanner.scan(u"18:30");
        scanner.scan(u"no time here");
        QVERIFY(scanner.results().empty());
    }

    void testScanSingleTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("lone time") << QStringLiteral("18:30") << QTime(18, 30);
        QTest::newRow("time with suffix") << QStringLiteral("6:30 PM") << QTime(18, 30);
        QTest::newRow("two times") << QStringLiteral("18:30 19:45") << QTime();
        QTest::newRow("date-time") << QStringLiteral("24.12.2023 18:30") << QTime();
        // Although the text holds exactly one time, the separate date is a second result, so the
        // answer is a null QTime.
        QTest::newRow("date beside the time") << QStringLiteral("24.12.2023, 18:30") << QTime();
        QTest::newRow("no time") << QStringLiteral("Gate B12") << QTime();
    }
    void testScanSingleTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        TimeScanner scanner;
        QCOMPARE(scanner.scanSingleTime(text), time);
    }
};

QTEST_GUILESS_MAIN(TimeScannerTest)

#include "tst_timescanner.moc"
