/*
 * Translates the line, fill, matrix and path data of a PDF graphics state into the Qt types that
 * QPainter works with, and turns document numbers into int sizes. Nothing is kept between calls: a
 * pen, brush or matrix reflects the state at the moment of the call and has to be fetched again
 * once that state changes.
 */
#include "formats/popplerutils_p.h"

#include <GfxState.h>

#include <cmath>
#include <limits>

using namespace Tavimo;

namespace {
// A component of 65536 becomes 1.0 and one of 32768 becomes 0.5.
QColor toColor(const GfxRGB &rgb)
{
    // Components are 16.16 fixed point.
    return QColor::fromRgbF(float(rgb.r / 65536.0), float(rgb.g / 65536.0), float(rgb.b / 65536.0));
}
} // namespace

// A cap or join number outside 0 to 2 leaves what QPen starts with, a square cap and a bevel join.
QPen PopplerUtils::currentPen(GfxState *state)
{
    QPen pen(Qt::SolidLine);
    pen.setWidthF(state->getLineWidth());
    GfxRGB rgb;
    state->getStrokeRGB(&rgb);
    pen.setColor(toColor(rgb));
    switch (state->getLineCap()) {
    case 0:
        pen.setCapStyle(Qt::FlatCap);
        break;
    case 1:
        pen.setCapStyle(Qt::RoundCap);
        break;
    case 2:
        pen.setCapStyle(Qt::SquareCap);
        break;
    default:
        break;
    }
    switch (state->getLineJoin()) {
    case 0:
        // Past the miter limit this join turns into a bevel, as PDF wants; Qt::MiterJoin would cut
        // the tip off at the limit instead.
        pen.setJoinStyle(Qt::SvgMiterJoin);
        break;
    case 1:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case 2:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    default:
        break;
    }
    pen.setMiterLimit(state->getMiterLimit());
    return pen;
}

QBrush PopplerUtils::currentBrush(GfxState *state)
{
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    return QBrush(toColor(rgb), Qt::SolidPattern);
}

QTransform PopplerUtils::currentTransform(GfxState *state)
{
    const double *m = state->getCTM();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

QPainterPath PopplerUtils::convertPath(const GfxPath *path, Qt::FillRule fillRule)
{
    QPainterPath qpath;
    qpath.setFillRule(fillRule);
    if (!path) {
        return qpath;
    }
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath *sub = path->getSubpath(i);
        const int n = sub->getNumPoints();
        if (n < 1) {
            continue;
        }
        qpath.moveTo(sub->getX(0), sub->getY(0));
        int j = 1;
        while (j < n) {
            // A curve takes three points, two controls and an end. With n = 4 and j = 1 they are
            // points 1 to 3; a curve with fewer points left is drawn as lines.
            if (sub->getCurve(j) && j + 2 < n) {
                qpath.cubicTo(
                    sub->getX(j), sub->getY(j), sub->getX(j + 1), sub->getY(j + 1), sub->getX(j + 2), sub->getY(j + 2));
                j += 3;
            } else {
                qpath.lineTo(sub->getX(j), sub->getY(j));
                ++j;
            }
        }
        if (sub->isClosed()) {
            qpath.closeSubpath();
        }
    }
    return qpath;
}

int PopplerUtils::toInt(double value)
{
    // NaN fails each ordered comparison, so it needs its own test before the cast.
    if (!std::isfinite(value) || value <= 0.0) {
        return 0;
    }
    return value >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(value);
}
