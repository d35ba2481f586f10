/*
 * Checks the helpers that turn decoded ticket values into station identifiers, class strings,
 * dates and times against fixed expectations. A slot ending in _data fills a table, and Qt Test
 * runs the slot with the matching name once per row. Station and class rows hold inputs, and the
 * test slot makes the call. Date and time rows hold a result computed while the table is built, so
 * one comparing slot serves several helpers.
 */
#include "uper/fcb/fcbutil.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using Tavimo::Fcb::v3::TravelClassType;

class FcbUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stationIdentifier_data()
    {
        // The number counts only with exactly seven digits; otherwise the code is tried under the
        // same length rule. 10000000 has eight digits, so "1234567" is used, while 999999 with
        // "80" leaves an empty result.
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UIC number") << 8000105 << QByteArray() << QStringLiteral("uic:8000105");
        QTest::newRow("code when there is no number") << 0 << QByteArray("8000105") << QStringLiteral("uic:8000105");
        QTest::newRow("number too long") << 10000000 << QByteArray("1234567") << QStringLiteral("uic:1234567");
        QTest::newRow("number too short, code too short") << 999999 << QByteArray("80") << QString();
        QTest::newRow("negative number") << -8000105 << QByteArray() << QString();
    }
    void stationIdentifier()
    {
        QFETCH(int, number);
        QFETCH(QByteArray, code);
        QFETCH(QString, expected);
        QCOMPARE(Fcb::uicStationIdentifier(number, code), expected);
    }

    void numberOrText()
    {
        QCOMPARE(Fcb::numberOrText(true, 42, "x"), QStringLiteral("42"));
        // 5000000000 exceeds 32 bits, so this fails if the number is narrowed to int on the way.
        QCOMPARE(Fcb::numberOrText(true, 5000000000, {}), QStringLiteral("5000000000"));
        QCOMPARE(Fcb::numberOrText(false, 42, "ABC"), QStringLiteral("ABC"));
    }

    void classCode_data()
    {
        QTest::addColumn<TravelClassType>("classCode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("first") << TravelClassType::first << QStringLiteral("1") << false;
        QTest::newRow("standard first") << TravelClassType::standardFirst << QStringLiteral("1") << false;
        QTest::newRow("second") << TravelClassType::second << QStringLiteral("2") << false;
        QTest::newRow("standard second") << TravelClassType::standardSecond << QStringLiteral("2") << false;
        // An empty string has two meanings here: notApplicable is an expected value and stays
        // silent, while a class without a 1 or 2 equivalent also logs a warning.
        QTest::newRow("not applicable") << TravelClassType::notApplicable << QString() << false;
        QTest::newRow("premium first") << TravelClassType::premiumFirst << QString() << true;
        QTest::newRow("outside the enumeration") << TravelClassType(-1) << QString() << true;
    }
    void classCode()
    {
        QFETCH(TravelClassType, classCode);
        QFETCH(QString, expected);
        QFETCH(bool, warns);
        if (warns) {
            // Must precede the call that warns. It also makes the warning mandatory, since Qt Test
            // fails a row whose announced message does not arrive.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled FCB class code ")));
        }
        QCOMPARE(Fcb::classCodeToString(classCode), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("actual");
        QTest::addColumn<QDate>("expected");
        // Days of a year count from 1: after January's 31 days, day 60 is the 29th day of
        // February, which is March 1 in a 28-day February.
        QTest::newRow("day 60 of a leap year") << Fcb::dateFromYearAndDay(2024, 60, true) << QDate(2024, 2, 29);
        QTest::newRow("day 60 of another year") << Fcb::dateFromYearAndDay(2023, 60, true) << QDate(2023, 3, 1);
        QTest::newRow("day 366 of a leap year") << Fcb::dateFromYearAndDay(2024, 366, true) << QDate(2024, 12, 31);
        QTest::newRow("day 366 of another year") << Fcb::dateFromYearAndDay(2023, 366, true) << QDate(2024, 1, 1);
        QTest::newRow("no day") << Fcb::dateFromYearAndDay(2023, 60, false) << QDate(2023, 1, 1);
        // Only the year of the base matters, and the day counts from 0 here: 2024 + 1 gives
        // January 1, 2025, and 31 days later is February 1.
        QTest::newRow("years and days from a base")
            << Fcb::dateFromYearOffset(QDate(2024, 3, 1), 1, 31, true) << QDate(2025, 2, 1);
        QTest::newRow("years without a day")
            << Fcb::dateFromYearOffset(QDate(2024, 3, 1), 1, 31, false) << QDate(2025, 1, 1);
        QTest::newRow("invalid base") << Fcb::dateFromYearOffset(QDate(), 1, 1, true) << QDate();
    }
    void dates()
    {
        QFETCH(QDate, actual);
        QFETCH(QDate, expected);
        QCOMPARE(actual, expected);
    }

    void dateTimes_data()
    {
        QTest::addColumn<QDateTime>("actual");
        QTest::addColumn<QDateTime>("expected");
        // Day offsets count from this date; its 08:00 does not enter the results.
        const QDateTime issued(QDate(2024, 5, 10), QTime(8, 0), QTimeZone::utc());
        QTest::newRow("issuing time in UTC")
            << Fcb::issuingDateTime(2024, 32, 90, true) << QDateTime(QDate(2024, 2, 1), QTime(1, 30), QTimeZone::utc());
        QTest::newRow("last minute of the year") << Fcb::issuingDateTime(2023, 365, 1439, true)
                                                 << QDateTime(QDate(2023, 12, 31), QTime(23, 59), QTimeZone::utc());
        // Offsets are quarter hours with the sign reversed, as UTC minus local time: -8 becomes 8
        // * 900 = +7200 seconds, and 3 becomes -2700.
        QTest::newRow("two hours ahead of UTC") << Fcb::departureDateTime(issued, 2, 600, true, -8, true)
                                                << QDateTime(QDate(2024, 5, 12), QTime(10, 0), Qt::OffsetFromUTC, 7200);
        QTest::newRow("quarter hours behind UTC") << Fcb::departureDateTime(issued, 0, 0, true, 3, true)
                                                  << QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::OffsetFromUTC, -2700);
        QTest::newRow("offset 0 is UTC") << Fcb::departureDateTime(issued, 0, 0, true, 0, true)
                                         << QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::OffsetFromUTC, 0);
        QTest::newRow("local time without an offset")
            << Fcb::departureDateTime(issued, 1, 30, true, 0, false) << QDateTime(QDate(2024, 5, 11), QTime(0, 30));
        QTest::newRow("across the year end") << Fcb::departureDateTime(QDateTime(QDate(2023, 12, 30), QTime()), 3, 0,
            true, 0, false) << QDateTime(QDate(2024, 1, 2), QTime(0, 0));
        QTest::newRow("back over a leap day") << Fcb::departureDateTime(QDateTime(QDate(2024, 3, 1), QTime()), -1, 0,
            true, 0, false) << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // A missing time makes a departure invalid, whereas an end of validity falls back to
        // 23:59:59, so the last day counts in full.
        QTest::newRow("no departure time") << Fcb::departureDateTime(issued, 1, 30, false, 0, false) << QDateTime();
        QTest::newRow("valid until the end of the day") << Fcb::validUntilDateTime(
            issued, 2, 0, false, -4, true) << QDateTime(QDate(2024, 5, 12), QTime(23, 59, 59), Qt::OffsetFromUTC, 3600);
        QTest::newRow("valid until a time")
            << Fcb::validUntilDateTime(issued, 0, 60, true, 0, false) << QDateTime(QDate(2024, 5, 10), QTime(1, 0));
        QTest::newRow("valid from a time")
            << Fcb::validFromDateTime(issued, 366, 1, true, 0, false) << QDateTime(QDate(2025, 5, 11), QTime(0, 1));
    }
    void dateTimes()
    {
        QFETCH(QDateTime, actual);
        QFETCH(QDateTime, expected);
        QCOMPARE(actual, expected);
        // QDateTime equality compares instants, so equal times with a different time spec or
        // offset would pass without these two checks.
        QCOMPARE(actual.timeSpec(), expected.timeSpec());
        if (expected.isValid()) {
            QCOMPARE(actual.offsetFromUtc(), expected.offsetFromUtc());
        }
    }

    void validFromWithoutTime()
    {
        // Only the date is checked when no start time is set: May 10 plus one day.
        const auto from = Fcb::validFromDateTime(QDateTime(QDate(2024, 5, 10), QTime(8, 0)), 1, 0, false, 0, false);
        QCOMPARE(from.date(), QDate(2024, 5, 11));
    }
};

// No GUI is needed, so a core application is enough. The moc include has to follow because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(FcbUtilTest)
#include "tst_fcbutil.moc"
