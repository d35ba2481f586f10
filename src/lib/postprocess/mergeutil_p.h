#pragma once

#include <QVariant>

#include <functional>

namespace Tavimo::MergeUtil {
/** mergeIncidence() with @p mergeReserved combining what the two reservations book. */
QVariant mergeIncidence(const QVariant &lhs, const QVariant &rhs,
    const std::function<QVariant(const QVariant &, const QVariant &)> &mergeReserved);
} // namespace Tavimo::MergeUtil
