#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

class GfxPath;
class GfxState;

namespace Tavimo {

/** poppler's graphics state in Qt terms. */
namespace PopplerUtils {
QPen currentPen(GfxState *state);
QBrush currentBrush(GfxState *state);
QTransform currentTransform(GfxState *state);
QPainterPath convertPath(const GfxPath *path, Qt::FillRule fillRule);
/** A size from document numbers, truncated; 0 when not positive or not a
 *  number, and clamped where an int ends. */
int toInt(double value);
} // namespace PopplerUtils

} // namespace Tavimo
