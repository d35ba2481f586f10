/*
 * Keeps events in a list in the order they were added; duplicates stay, null events are dropped.
 */
#include "memorycalendar.h"

using namespace Almanex;

MemoryCalendar::MemoryCalendar(const QTimeZone &timeZone)
    : Calendar(timeZone)
{ }

void MemoryCalendar::addEvent(const Event::Ptr &event)
{
    if (event) {
        m_events.push_back(event);
    }
}

QList<Event::Ptr> MemoryCalendar::events() const
{
    return m_events;
}
