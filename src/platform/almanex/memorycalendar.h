#pragma once

#include "platformexport.h"

#include "calendar.h"

namespace Almanex {

/** A calendar that lives only in memory. */
class TAVIMO_PLATFORM_EXPORT MemoryCalendar : public Calendar
{
public:
    using Ptr = QSharedPointer<MemoryCalendar>;

    explicit MemoryCalendar(const QTimeZone &timeZone);

    using Calendar::events;
    void addEvent(const Event::Ptr &event) override;
    QList<Event::Ptr> events() const override;

private:
    QList<Event::Ptr> m_events;
};
} // namespace Almanex
