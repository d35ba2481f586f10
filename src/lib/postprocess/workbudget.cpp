/*
 * Counts down a fixed allowance: spend() takes from m_left, isSpent() reads it, and nothing
 * refills it.
 */
#include "postprocess/workbudget_p.h"

#include "engine/logging.h"

using namespace Tavimo;

bool WorkBudget::spend(qint64 count)
{
    // Leaving early keeps later calls from logging the warning again.
    if (m_left <= 0) {
        return false;
    }
    // With 3 left, a count of 5 leaves 0 and returns false, while a count of 3 leaves 0 and
    // returns true.
    const auto enough = count <= m_left;
    m_left = enough ? m_left - count : 0;
    if (m_left == 0) {
        qCWarning(Tavimo::logCategory) << "Post-processing exceeds its work budget of" << Comparisons
                                       << "comparisons, remaining elements kept unmerged";
    }
    return enough;
}

bool WorkBudget::isSpent() const
{
    return m_left <= 0;
}
