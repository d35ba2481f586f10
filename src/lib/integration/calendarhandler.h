#pragma once

#include "tavimo_export.h"

#include <almanex/event.h>

#include <QJsonArray>
#include <QList>
#include <QVariant>

namespace Tavimo {

/** Reservations kept in calendar events. */
namespace CalendarHandler {

/** The JSON-LD array stored in @p event by this library; empty when there is none. */
TAVIMO_EXPORT QJsonArray reservationJsonForEvent(const Almanex::Event &event);

/** The reservations stored in @p event, as value objects. */
TAVIMO_EXPORT QList<QVariant> reservationsForEvent(const Almanex::Event::Ptr &event);
} // namespace CalendarHandler
} // namespace Tavimo
