#pragma once

#include <QtGlobal>

namespace Tavimo {

/**
 * The pairwise comparisons and merges one post-processor may still make. Keys keep real documents
 * far below it; a crafted one whose elements all look alike would otherwise cost quadratic time.
 */
class WorkBudget
{
public:
    static constexpr qint64 Comparisons = 500000;

    /**
     * Takes @p count comparisons, or what is left when that is less; false when it was less.
     * The one warning comes when the last is taken.
     */
    bool spend(qint64 count = 1);
    bool isSpent() const;

private:
    qint64 m_left = Comparisons;
};
} // namespace Tavimo
