#pragma once

#include <QStringView>

namespace Tavimo::TrainLine {
/**
 * Whether two train numbers, written differently by different sources, name the same line:
 * "ICE 123" and "ice123", "ICE 123" and "ICE 123 Berlin", "IC 2027 (1234)" and "IC 1234".
 */
bool isSame(QStringView lhs, QStringView rhs);
} // namespace Tavimo::TrainLine
