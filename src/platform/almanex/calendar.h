#pragma once

#include "platformexport.h"

#include "event.h"

#include <QDate>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimeZone>

namespace Almanex {

/** How the events of a date query are ordered. */
enum EventSortField
{
    EventSortUnsorted = 0,
    EventSortStartDate = 1,
    EventSortEndDate = 2,
    EventSortSummary = 3,
};

enum SortDirection
{
    SortDirectionAscending = 0,
    SortDirectionDescending = 1,
};

/** A set of events in a time zone, which floating times are read in. */
class TAVIMO_PLATFORM_EXPORT Calendar
{
public:
    using Ptr = QSharedPointer<Calendar>;

    explicit Calendar(const QTimeZone &timeZone);
    virtual ~Calendar();

    QTimeZone timeZone() const { return m_timeZone; }
    QString productId() const { return m_productId; }
    void setProductId(const QString &productId) { m_productId = productId; }

    virtual void addEvent(const Event::Ptr &event) = 0;
    /** Every event, in no particular order. */
    virtual QList<Event::Ptr> events() const = 0;

    /** The events that occur on @p date, a day in @p timeZone (the calendar's
     *  zone when that is invalid). All-day events count by their dates alone. */
    virtual QList<Event::Ptr> events(const QDate &date, const QTimeZone &timeZone,
        EventSortField sortField = EventSortUnsorted, SortDirection sortDirection = SortDirectionAscending) const;
    /** The events that occur within the days from @p start to @p end; with
     *  @p inclusive only those that lie wholly inside them. */
    virtual QList<Event::Ptr> events(
        const QDate &start, const QDate &end, const QTimeZone &timeZone, bool inclusive) const;

private:
    QTimeZone m_timeZone;
    QString m_productId;
};
} // namespace Almanex

Q_DECLARE_METATYPE(Almanex::Calendar::Ptr)
