/*
 * Turns the paths of a vector drawing into a grey image and reports its size in different units.
 * The sizes and the rendering build on boundingRect(), and the transform is reduced to one scale
 * factor and a vertical flip. The bounding box and the image are computed on first use and kept in
 * the shared data, where copies find them too; setPaths() discards both.
 */
#include "formats/pdfvectorpicture.h"

#include "formats/popplerutils_p.h"

#include "engine/logging.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Tavimo;

namespace {
// Barcode decoding works best around this resolution.
constexpr double RenderDpi = 150.0;
// Larger pictures are no barcodes, and a hostile document must not make us
// allocate without bound.
constexpr double MaxRenderedPixels = 1 << 26;

double scaleFromTransform(QTransform t, bool *flip)
{
    *flip = false;
    // Another quarter turn brings rotations by 90 and 270 degrees to 180 and 0, so that m11 and
    // m22 hold the scale. Any other angle still counts as a rotation afterwards and falls back to
    // a scale of 1.
    if (t.type() >= QTransform::TxRotate) {
        t.rotate(90);
    }
    if (t.type() >= QTransform::TxRotate) {
        qCDebug(Tavimo::logCategory) << "non-90° rotation, likely not a barcode";
        return 1.0;
    }
    if (std::abs(std::abs(t.m11()) - std::abs(t.m22())) < 0.1) {
        *flip = t.m22() < 0.0;
        // Factors of 2 and -2.05 are close enough to count as equal and give a scale of 2.05 with
        // a flip.
        return std::max(std::abs(t.m11()), std::abs(t.m22()));
    }
    qCDebug(Tavimo::logCategory) << "asymmetric scale not supported yet" << t;
    return 1.0;
}

} // namespace

namespace Tavimo {
class PdfVectorPicturePrivate : public QSharedData
{
public:
    std::vector<PdfVectorPicture::PathStroke> paths;
    QTransform transform;
    // Mutable so that const methods can fill the caches without detaching from the other copies.
    mutable QRectF boundingRect;
    mutable QImage image;
};
} // namespace Tavimo

PdfVectorPicture::PdfVectorPicture()
    : d(new PdfVectorPicturePrivate)
{ }

PdfVectorPicture::PdfVectorPicture(const PdfVectorPicture &) = default;
PdfVectorPicture::PdfVectorPicture(PdfVectorPicture &&) noexcept = default;
PdfVectorPicture::~PdfVectorPicture() = default;
PdfVectorPicture &PdfVectorPicture::operator=(const PdfVectorPicture &) = default;
PdfVectorPicture &PdfVectorPicture::operator=(PdfVectorPicture &&) noexcept = default;

void PdfVectorPicture::setPaths(std::vector<PathStroke> &&paths)
{
    // Writing detaches first, so other copies keep their own paths and caches.
    d->paths = std::move(paths);
    d->boundingRect = {};
    d->image = {};
}

QTransform PdfVectorPicture::transform() const
{
    return d->transform;
}

void PdfVectorPicture::setTransform(const QTransform &transform)
{
    d->transform = transform;
}

int PdfVectorPicture::pathElementsCount() const
{
    int count = 0;
    for (const auto &p : d->paths) {
        count += p.path.elementCount();
    }
    return count;
}

QRectF PdfVectorPicture::boundingRect() const
{
    if (d->paths.empty()) {
        return {};
    }
    // An empty rectangle means not computed yet.
    if (d->boundingRect.width() <= 0.0 || d->boundingRect.height() <= 0.0) {
        QRectF r;
        double penWidth = 0.0;
        for (const auto &p : d->paths) {
            r = r.united(p.path.boundingRect());
            penWidth = std::max(penWidth, p.pen.widthF());
        }
        // A path of 100 by 20 with a pen of width 2 gives 104 by 24. The margin also gives a
        // single horizontal or vertical line an area, without which it would not be rendered.
        d->boundingRect = r.adjusted(-penWidth, -penWidth, penWidth, penWidth);
    }
    return d->boundingRect;
}

int PdfVectorPicture::sourceWidth() const
{
    return PopplerUtils::toInt(boundingRect().width() * RenderDpi / 72.0);
}

int PdfVectorPicture::sourceHeight() const
{
    return PopplerUtils::toInt(boundingRect().height() * RenderDpi / 72.0);
}

int PdfVectorPicture::width() const
{
    bool flip = false;
    return PopplerUtils::toInt(boundingRect().width() * scaleFromTransform(d->transform, &flip));
}

int PdfVectorPicture::height() const
{
    bool flip = false;
    return PopplerUtils::toInt(boundingRect().height() * scaleFromTransform(d->transform, &flip));
}

QImage PdfVectorPicture::renderToImage() const
{
    if (!d->image.isNull()) {
        return d->image;
    }
    const QRectF bbox = boundingRect();
    if (bbox.isEmpty()) {
        return {};
    }
    bool flip = false;
    // Pixels per user space unit: at scale 1 this is about 2.08, so a width of 100 becomes 209
    // pixels after rounding up.
    const double s = scaleFromTransform(d->transform, &flip) * RenderDpi / 72.0;
    const double w = std::ceil(s * bbox.width());
    const double h = std::ceil(s * bbox.height());
    // Checked while still floating point, because converting a huge or non-finite value to int is
    // undefined. A picture of 8192 by 8192 pixels just fits the limit.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1.0 || h < 1.0 || w * h > MaxRenderedPixels) {
        qCDebug(Tavimo::logCategory) << "vector picture too large to render" << bbox << s;
        return {};
    }
    QImage img(int(w), int(h), QImage::Format_Grayscale8);
    if (img.isNull()) {
        return {};
    }
    img.fill(Qt::white);
    QPainter painter(&img);
    if (flip) {
        // Moves the origin to the bottom edge and lets y grow upwards, so the mirrored drawing
        // still lands inside the image.
        painter.translate(0, img.height());
        painter.scale(s, -s);
    } else {
        painter.scale(s, s);
    }
    for (const auto &p : d->paths) {
        // Shifts the corner of the bounding box to the origin, where the image begins.
        const QPainterPath path = p.path.translated(-bbox.x(), -bbox.y());
        if (p.brush.style() != Qt::NoBrush) {
            painter.fillPath(path, p.brush);
        } else {
            painter.strokePath(path, p.pen);
        }
    }
    // Painting has to end before the image is cached, as copying one that is still being painted
    // on duplicates its pixels.
    painter.end();
    d->image = img;
    return d->image;
}
