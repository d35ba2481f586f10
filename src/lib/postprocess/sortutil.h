#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace Tavimo {

/** Start and end times of elements of any type, and their order in time. */
namespace SortUtil {
/** When @p element begins; invalid when it has no time. */
TAVIMO_EXPORT QDateTime startDateTime(const QVariant &element);
/** When @p element ends; invalid when it has no time. */
TAVIMO_EXPORT QDateTime endDateTime(const QVariant &element);
/** Whether a real start time, not only a day, is known. */
TAVIMO_EXPORT bool hasStartTime(const QVariant &element);
/** Whether a real end time, not only a day, is known. */
TAVIMO_EXPORT bool hasEndTime(const QVariant &element);

/**
 * Whether @p lhs sorts before @p rhs: by start time, then, for reservations of one kind on the same
 * trip, by check-out, traveller and ticket name.
 * This is not a strict weak ordering (a reservation without traveller is unordered against one with),
 * so it must not be given to std::sort; use sort() instead.
 */
TAVIMO_EXPORT bool isBefore(const QVariant &lhs, const QVariant &rhs);

/**
 * Orders @p elements by isBefore(): no element is placed after one it sorts before (unless
 * isBefore() is cyclic among them), and unordered elements keep their order.
 */
TAVIMO_EXPORT void sort(QList<QVariant> &elements);
} // namespace SortUtil

} // namespace Tavimo
