#pragma once

#include "model/datatypes_p.h"

#include <initializer_list>

namespace Tavimo::Internal {

/** The stored day when valid, else the date of the first valid time after 1970,
 *  taken in the time's own zone (no conversion). */
inline QDate departureDayFrom(const QDate &stored, std::initializer_list<const QDateTime *> times)
{
    if (stored.isValid()) {
        return stored;
    }
    for (const auto *t : times) {
        // Times in 1970 or earlier are placeholders of broken sources.
        if (t->isValid() && t->date().year() > 1970) {
            return t->date();
        }
    }
    return {};
}
} // namespace Tavimo::Internal

/** setDepartureDay stores only a day that differs from the derived one, so the
 *  day keeps following the departure time while nothing else was set. */
#define TAVIMO_MAKE_DEPARTURE_DAY(Class, ...)                                                                          \
    QDate Tavimo::Class::departureDay() const                                                                          \
    {                                                                                                                  \
        return Tavimo::Internal::departureDayFrom(d->departureDay, { __VA_ARGS__ });                                   \
    }                                                                                                                  \
    void Tavimo::Class::setDepartureDay(const QDate &value)                                                            \
    {                                                                                                                  \
        if (departureDay() == value) {                                                                                 \
            return;                                                                                                    \
        }                                                                                                              \
        Tavimo::Internal::detach(d);                                                                                   \
        d->departureDay = value;                                                                                       \
    }
