#pragma once

#include <QList>
#include <QVariant>

namespace Tavimo {
class WorkBudget;

namespace SortUtil {
/**
 * sort() paying the comparisons within runs of equal start times from @p budget; a run it cannot
 * pay for keeps its order.
 */
void sort(QList<QVariant> &elements, WorkBudget &budget);
} // namespace SortUtil
} // namespace Tavimo
