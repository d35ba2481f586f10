#pragma once

#include "tavimo_export.h"

#include <almanex/calendar.h>
#include <almanex/event.h>

#include <QJsonArray>
#include <QList>
#include <QSharedPointer>
#include <QVariant>

namespace Tavimo {

/** Reservations kept in calendar events. */
namespace CalendarHandler {

/** The JSON-LD array stored in @p event by this library; empty when there is none. */
TAVIMO_EXPORT QJsonArray reservationJsonForEvent(const Almanex::Event &event);

/** The reservations stored in @p event, as value objects. */
TAVIMO_EXPORT QList<QVariant> reservationsForEvent(const Almanex::Event::Ptr &event);

/** The events of @p calendar written by this library that hold a reservation
 *  that is the same as @p reservation (a reservation or an event); each event once. */
TAVIMO_EXPORT QList<Almanex::Event::Ptr> findEvents(Almanex::Calendar *calendar, const QVariant &reservation);
TAVIMO_EXPORT QList<Almanex::Event::Ptr> findEvents(
    const QSharedPointer<Almanex::Calendar> &calendar, const QVariant &reservation);

/** Whether @p value has the start a calendar event needs. */
TAVIMO_EXPORT bool canCreateEvent(const QVariant &value);

/** Fills @p event from the reservations of one booking; the type of the first
 *  one decides what is written. Other types leave the event untouched. */
TAVIMO_EXPORT void fillEvent(const QList<QVariant> &reservations, const Almanex::Event::Ptr &event);
} // namespace CalendarHandler
} // namespace Tavimo
