/*
 * Answers date queries over the events a Calendar subclass returns from events(). The query days
 * are turned into instants once, each event is tested against them by occursIn(), and the
 * single-day query then sorts the matches. The results share their Event objects with the
 * calendar.
 */
#include "calendar.h"

#include <algorithm>

using namespace Almanex;

namespace {
/** The days of a query as the instants they begin and end at. */
struct DaySpan
{
    QDate first;
    QDate last;
    QDateTime begin;
    QDateTime end; // exclusive
};

bool occursIn(const Event &event, const DaySpan &span, bool inclusive)
{
    const auto start = event.dtStart();
    if (!start.isValid()) {
        return false;
    }
    if (event.allDay()) {
        // The dates are compared without zone conversion, so an all-day event stays on its day
        // whatever zone is asked for. An end before the start counts as a one-day event.
        const auto firstDay = start.date();
        const auto lastDay = event.dtEnd().isValid() ? std::max(firstDay, event.dtEnd().date()) : firstDay;
        if (inclusive) {
            return firstDay >= span.first && lastDay <= span.last;
        }
        return firstDay <= span.last && lastDay >= span.first;
    }
    // A missing end, or one not after the start, makes the event a single moment.
    const auto end = event.dtEnd().isValid() && event.dtEnd() > start ? event.dtEnd() : start;
    if (inclusive) {
        return start >= span.begin && end <= span.end;
    }
    if (end == start) {
        // An event without length still occurs at its start.
        return start >= span.begin && start < span.end;
    }
    // Both comparisons are strict: an event from 23:00 to 01:00 occurs on both days, while one
    // ending exactly at midnight does not reach into the next day.
    return start < span.end && end > span.begin;
}

void sortEvents(QList<Event::Ptr> &events, EventSortField field, SortDirection direction)
{
    const auto less = [field](const Event::Ptr &lhs, const Event::Ptr &rhs) {
        switch (field) {
        case EventSortStartDate:
            return lhs->dtStart() < rhs->dtStart();
        case EventSortEndDate:
            return lhs->dtEnd() < rhs->dtEnd();
        case EventSortSummary:
            return lhs->summary().localeAwareCompare(rhs->summary()) < 0;
        case EventSortUnsorted:
            break;
        }
        return false;
    };
    if (field == EventSortUnsorted) {
        return;
    }
    std::stable_sort(events.begin(), events.end(), less);
    // The reversal follows a stable sort, so events with equal keys also come out in reverse of
    // their original order.
    if (direction == SortDirectionDescending) {
        std::reverse(events.begin(), events.end());
    }
}
} // namespace

Calendar::Calendar(const QTimeZone &timeZone)
    : m_timeZone(timeZone)
{ }

Calendar::~Calendar() = default;

QList<Event::Ptr> Calendar::events(
    const QDate &date, const QTimeZone &timeZone, EventSortField sortField, SortDirection sortDirection) const
{
    auto result = events(date, date, timeZone, false);
    sortEvents(result, sortField, sortDirection);
    return result;
}

QList<Event::Ptr> Calendar::events(
    const QDate &start, const QDate &end, const QTimeZone &timeZone, bool inclusive) const
{
    if (!start.isValid() || !end.isValid() || end < start) {
        return {};
    }
    // When neither zone is valid, the days are taken in the system's local time.
    const auto zone = timeZone.isValid() ? timeZone : m_timeZone;
    DaySpan span { start, end, {}, {} };
    if (zone.isValid()) {
        span.begin = start.startOfDay(zone);
        // Taking the start of the following day, rather than adding 24 hours, keeps the span right
        // on days of 23 or 25 hours when clocks change.
        span.end = end.addDays(1).startOfDay(zone);
    } else {
        span.begin = start.startOfDay();
        span.end = end.addDays(1).startOfDay();
    }

    QList<Event::Ptr> result;
    for (const auto &event : events()) {
        if (event && occursIn(*event, span, inclusive)) {
            result.push_back(event);
        }
    }
    return result;
}
