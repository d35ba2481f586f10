/*
 * Exercises the calendar library: which events a day or span returns and in what order, who owns
 * copied alarms, how TRANSP is read from iCalendar text, and how durations are computed. The range
 * rows use a calendar in Europe/Berlin, which is at UTC+1 on these dates because summer time
 * starts on 28 March 2027. Calendars and events are built afresh inside the slots, so no run
 * depends on an earlier one.
 */
#include <almanex/icalformat.h>
#include <almanex/memorycalendar.h>

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Year and month are fixed, so rows give just day and time; a day above 31 would make the date
// invalid.
QDateTime at(int day, int hour, int minute, const QTimeZone &zone)
{
    return QDateTime(QDate(2027, 3, day), QTime(hour, minute), zone);
}

// Start and end are passed on as they are. An invalid QDateTime is how the rows express a missing
// start or end.
Almanex::Event::Ptr makeEvent(const QString &summary, const QDateTime &start, const QDateTime &end, bool allDay)
{
    auto ev = Almanex::Event::Ptr::create();
    ev->setSummary(summary);
    ev->setDtStart(start);
    ev->setDtEnd(end);
    ev->setAllDay(allDay);
    return ev;
}
} // namespace

class AlmanexCalendarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testOccurs_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<bool>("expected");

        const QTimeZone berlin("Europe/Berlin");
        const QTimeZone utc = QTimeZone::utc();
        const QDate d10(2027, 3, 10);
        const QDate d11(2027, 3, 11);
        const QDate d12(2027, 3, 12);
        QTest::newRow("timed, on the day")
            << at(10, 9, 0, berlin) << at(10, 10, 0, berlin) << false << d10 << d10 << false << true;
        QTest::newRow("timed, other day")
            << at(10, 9, 0, berlin) << at(10, 10, 0, berlin) << false << d11 << d11 << false << false;
        // 23:30 UTC on the 10th is 00:30 on the 11th in Berlin, so the event belongs to the 11th
        // although its own date says the 10th.
        QTest::newRow("timed, day in the calendar's zone")
            << at(10, 23, 30, utc) << at(10, 23, 45, utc) << false << d11 << d11 << false << true;
        // The end of a timed event is exclusive: one that stops at 00:00 on the 11th does not
        // touch that day, while the next row reaches 01:00 and does.
        QTest::newRow("timed, ends at the day's start")
            << at(10, 22, 0, berlin) << at(11, 0, 0, berlin) << false << d11 << d11 << false << false;
        QTest::newRow("timed, over midnight")
            << at(10, 22, 0, berlin) << at(11, 1, 0, berlin) << false << d11 << d11 << false << true;
        // With no end the event counts at its start time alone.
        QTest::newRow("timed, without length")
            << at(10, 9, 0, berlin) << QDateTime() << false << d10 << d10 << false << true;
        // Midnight UTC is 01:00 in Berlin; for all-day events just the dates matter, and the 11th
        // lies between the 10th and the 12th.
        QTest::newRow("all-day, dates alone")
            << QDate(2027, 3, 10).startOfDay(utc) << QDate(2027, 3, 12).startOfDay(utc) << true << d11 << d11 << false
            << true;
        // Unlike a timed end, the end date of an all-day event is itself covered. startOfDay()
        // without an argument uses the machine's zone, so the result must not depend on where the
        // test runs.
        QTest::newRow("all-day, last day covered")
            << d10.startOfDay() << d12.startOfDay() << true << d12 << d12 << false << true;
        QTest::newRow("span, overlapping")
            << at(10, 9, 0, berlin) << at(12, 9, 0, berlin) << false << d11 << d12 << false << true;
        // The event starts on the 10th, before the span. Overlap was enough in the row above, but
        // inclusive demands that the whole event lies within the 11th and 12th.
        QTest::newRow("span, inclusive needs all of it")
            << at(10, 9, 0, berlin) << at(12, 9, 0, berlin) << false << d11 << d12 << true << false;
        QTest::newRow("span, inclusive and inside")
            << at(11, 9, 0, berlin) << at(12, 9, 0, berlin) << false << d11 << d12 << true << true;
        // A span whose first day is after its last matches nothing, even though the event lies
        // between the two dates.
        QTest::newRow("span, reversed") << at(11, 9, 0, berlin) << at(11, 10, 0, berlin) << false << d12 << d10 << false
                                        << false;
        // An end alone does not place an event in time.
        QTest::newRow("no start") << QDateTime() << at(11, 10, 0, berlin) << false << d10 << d12 << false << false;
    }
    void testOccurs()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, allDay);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, inclusive);
        QFETCH(bool, expected);

        // The queries below pass an invalid QTimeZone, so the 23:30 UTC row passes only if the
        // days are then taken in Berlin time.
        Almanex::MemoryCalendar calendar(QTimeZone("Europe/Berlin"));
        calendar.addEvent(makeEvent(u"e"_s, start, end, allDay));
        QCOMPARE(calendar.events(first, last, QTimeZone(), inclusive).size(), expected ? 1 : 0);
        // The single-day overload is called without an inclusive flag, so it can be held to the
        // same result just for one-day rows that do not ask for it.
        if (first == last && !inclusive) {
            QCOMPARE(calendar.events(first, QTimeZone()).size(), expected ? 1 : 0);
        }
    }

    void testSort()
    {
        const QTimeZone berlin("Europe/Berlin");
        Almanex::MemoryCalendar calendar(berlin);
        // "b" is added first but "a" starts earlier (9:00) and ends later (14:00), so insertion
        // order fails both the ascending start and the descending end check. Descending summary
        // then has to put "b" in front.
        calendar.addEvent(makeEvent(u"b"_s, at(10, 12, 0, berlin), at(10, 13, 0, berlin), false));
        calendar.addEvent(makeEvent(u"a"_s, at(10, 9, 0, berlin), at(10, 14, 0, berlin), false));
        const QDate day(2027, 3, 10);
        auto events = calendar.events(day, QTimeZone(), Almanex::EventSortStartDate, Almanex::SortDirectionAscending);
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.at(0)->summary(), u"a"_s);
        events = calendar.events(day, QTimeZone(), Almanex::EventSortEndDate, Almanex::SortDirectionDescending);
        QCOMPARE(events.at(0)->summary(), u"a"_s);
        events = calendar.events(day, QTimeZone(), Almanex::EventSortSummary, Almanex::SortDirectionDescending);
        QCOMPARE(events.at(0)->summary(), u"b"_s);
    }

    // An alarm points back to its event, so copying the event must give the copy an alarm of its
    // own with the parent changed. A shared alarm has one parent and would fail one of the two
    // address checks. The offset of -600 seconds, ten minutes before the start, must survive.
    void testCopiedAlarmsFollowTheCopy()
    {
        Almanex::Event ev;
        auto alarm = Almanex::Alarm::Ptr::create(&ev);
        alarm->setStartOffset(Almanex::Duration(-600));
        ev.addAlarm(alarm);
        const Almanex::Event copy(ev);
        QCOMPARE(copy.alarms().size(), 1);
        QCOMPARE(copy.alarms().at(0)->parent(), static_cast<const Almanex::Incidence *>(&copy));
        QCOMPARE(copy.alarms().at(0)->startOffset(), Almanex::Duration(-600));
        QCOMPARE(ev.alarms().at(0)->parent(), static_cast<const Almanex::Incidence *>(&ev));
    }

    void testTransparency_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("transparent") << "TRANSP:TRANSPARENT"_ba << true;
        QTest::newRow("opaque") << "TRANSP:OPAQUE"_ba << false;
        // iCalendar treats a missing TRANSP as OPAQUE, so the expected value is false.
        QTest::newRow("absent") << QByteArray() << false;
    }
    void testTransparency()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, transparent);
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                          "DTSTART:20270310T090000Z\r\n";
        // The absent row must add nothing; appending its empty value would put a blank line into
        // the event.
        if (!line.isEmpty()) {
            text += line + "\r\n";
        }
        text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
        auto calendar = Almanex::Calendar::Ptr(new Almanex::MemoryCalendar(QTimeZone::utc()));
        QVERIFY(Almanex::ICalFormat().fromRawString(calendar, text));
        // Checked before at(0), which must not be called on an empty list.
        QCOMPARE(calendar->events().size(), 1);
        QCOMPARE(calendar->events().at(0)->transparency() == Almanex::Event::Transparent, transparent);
    }

    void testDuration_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("seconds");
        const QTimeZone berlin("Europe/Berlin");
        QTest::newRow("later") << at(10, 9, 0, berlin) << at(10, 9, 30, berlin) << qint64(1800);
        QTest::newRow("earlier") << at(10, 9, 0, berlin) << at(10, 8, 0, berlin) << qint64(-3600);
        // 9:00 in Berlin is 8:00 UTC, so 9:00 UTC is one hour later although the clock times are
        // equal.
        QTest::newRow("across zones") << at(10, 9, 0, berlin) << at(10, 9, 0, QTimeZone::utc()) << qint64(3600);
        // With one end invalid the duration is zero, not a value derived from the other end.
        QTest::newRow("invalid") << QDateTime() << at(10, 9, 0, berlin) << qint64(0);
    }
    void testDuration()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, seconds);
        QCOMPARE(Almanex::Duration(from, to).asSeconds(), seconds);
    }
};

QTEST_GUILESS_MAIN(AlmanexCalendarTest)

#include "tst_almanexcalendar.moc"
