#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

namespace Tavimo {
class Person;

/** Deciding whether two elements found in different sources describe the same thing, and
 *  combining them into one. */
namespace MergeUtil {

/**
 * Whether @p lhs and @p rhs describe the same thing: the same booking, trip, place, event, ticket
 * or membership. Tolerant of differences in detail between sources, strict where a difference
 * proves two things apart (booking references, seats, barcodes, travellers).
 * Two values of a type without a rule of its own count as the same unless a comparator was
 * registered for the type; values of different types never do.
 */
TAVIMO_EXPORT bool isSame(const QVariant &lhs, const QVariant &rhs);

/** A rule for one type: whether two values of it describe the same thing. */
using Comparator = std::function<bool(const QVariant &, const QVariant &)>;

/**
 * Adds or replaces the rule isSame() applies to two values of the meta type @p metaTypeId when it
 * has none of its own. An empty @p comparator is refused.
 * Not thread-safe: no other thread may compare while a rule is registered.
 */
TAVIMO_EXPORT void registerComparator(int metaTypeId, Comparator &&comparator);

/** Whether two persons name the same traveller, despite name order, titles, case and diacritics. */
TAVIMO_EXPORT bool isSamePerson(const Person &lhs, const Person &rhs);

/**
 * Whether two reservations may belong to one booking: their travellers, booking references and
 * seats do not contradict each other. False unless both are reservations.
 */
TAVIMO_EXPORT bool isCompatibleReservation(const QVariant &lhs, const QVariant &rhs);

/** Whether @p cancellation is a notice cancelling @p res before it starts. */
TAVIMO_EXPORT bool isCancellationOf(const QVariant &res, const QVariant &cancellation);

/**
 * Whether two date-times denote the same moment; a time without zone or offset is also the same
 * as a zoned one with that clock time.
 */
TAVIMO_EXPORT bool isSameMoment(const QDateTime &lhs, const QDateTime &rhs);

/** Whether the train, bus or flight reservation @p rhs starts where and when @p lhs does. */
TAVIMO_EXPORT bool isSameLegStart(const QVariant &lhs, const QVariant &rhs);
/** Whether the train, bus or flight reservation @p rhs ends where and when @p lhs does. */
TAVIMO_EXPORT bool isSameLegEnd(const QVariant &lhs, const QVariant &rhs);

/**
 * One value keeping the best of @p lhs and @p rhs, which describe the same thing. Where both have
 * a value the second usually wins, so pass the older element first; of two reservations the more
 * recently modified one takes the second place anyway. Texts follow the preferred spelling,
 * date-times keep their time zone, nested values are merged member by member.
 * A null variant when the two types are unrelated.
 */
TAVIMO_EXPORT QVariant merge(const QVariant &lhs, const QVariant &rhs);

/**
 * Whether two reservations of the same type are for the same trip or stay, as several travellers
 * or rooms of one booking are, without being the same booking.
 */
TAVIMO_EXPORT bool isSameIncidence(const QVariant &lhs, const QVariant &rhs);

/**
 * @p lhs with its trip or stay merged with that of @p rhs, everything else of @p lhs unchanged;
 * merge() of the two when they are not reservations.
 */
TAVIMO_EXPORT QVariant mergeIncidence(const QVariant &lhs, const QVariant &rhs);
} // namespace MergeUtil

} // namespace Tavimo
