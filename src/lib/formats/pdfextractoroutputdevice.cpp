/*
 * Works as poppler's output device while a page is rendered: the base class gathers the text, and
 * the overrides gather dark drawings, raster images and web links. State and path callbacks let
 * the base class act first, then append to vectorOps while the operation budget lasts. Raster
 * images go through addImage(), which decodes pixels at once only for inline images and otherwise
 * notes a reference. After rendering, finalize() must run to sort vectorOps into groups, which
 * finishGroup() appends to images as vector pictures.
 */
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfextractoroutputdevice_p.h"
#include "formats/pdfimage_p.h"
#include "formats/popplerutils_p.h"

#include "engine/logging.h"

#include <Annot.h>
#include <GfxState.h>
#include <Link.h>
#include <Object.h>
#include <Stream.h>

#include <algorithm>
#include <cmath>

using namespace Tavimo;

namespace {
// Alpha is masked out, so half-transparent black counts as black too.
bool isBlack(const QColor &color)
{
    return (color.rgb() & 0xffffff) == 0;
}

QImage::Format pixelFormat(GfxImageColorMap *colorMap, PdfImageType type)
{
    if (!colorMap) {
        return type == PdfImageType::Mask ? QImage::Format_Mono : QImage::Format_Invalid;
    }
    // An indexed pixel is a single palette number, so this test has to come before the
    // one-component case, which would take it for grey.
    if (colorMap->getColorSpace()->getMode() == csIndexed) {
        return QImage::Format_RGB888;
    }
    const int comps = colorMap->getNumPixelComps();
    const int bits = colorMap->getBits();
    if (comps == 3 && bits == 8) {
        return QImage::Format_RGB888;
    }
    if (comps == 1 && bits >= 1 && bits <= 8) {
        return QImage::Format_Grayscale8;
    }
    // Four-component colour such as CMYK ends up here, and addImage() then leaves the image out.
    return QImage::Format_Invalid;
}

// Stretches (never shrinks) the pixel size to the displayed aspect ratio.
void applyDisplayedAspectRatio(PdfImagePrivate *d)
{
    const QTransform &t = d->transform;
    // Only an axis-aligned placement is handled; rotated or sheared images keep their pixel size.
    // The zero tests guard the divisions below.
    if (d->width <= 0 || d->height <= 0 || t.m22() == 0.0 || std::abs(t.m12()) > 1e-12 || std::abs(t.m21()) > 1e-12) {
        return;
    }
    const double g = double(d->width) / d->height;
    const double h = std::abs(t.m11() / t.m22());
    // Ratios that differ only by rounding count as equal, so such an image is not resized by a
    // stray pixel. A zero m11 gives ratio 0 and is left alone too.
    if (!std::isfinite(h) || h == 0.0 || std::abs(g - h) * 1e12 <= std::min(std::abs(g), h)) {
        return;
    }
    // Bounded so that a degenerate transform cannot overflow the size.
    constexpr double maxSize = 1 << 20;
    // For 100 by 100 pixels shown at 200 by 50, g is 1 and h is 4, so the width grows to 400 and
    // the height stays 100. For 200 by 100 pixels shown as a square, g is 2 and h is 1, so the
    // height grows to 200.
    if (g < h) {
        d->width = PopplerUtils::toInt(std::min(maxSize, d->width * h / g));
    } else {
        d->height = PopplerUtils::toInt(std::min(maxSize, d->height * g / h));
    }
}
} // namespace

PdfExtractorOutputDevice::PdfExtractorOutputDevice(bool collectNonText)
    : TextOutputDev(nullptr, false, 0, false, false, false)
    , m_collectNonText(collectNonText)
{ }

bool PdfExtractorOutputDevice::abortCheck(void *device)
{
    // poppler asks after every eleven operators.
    auto dev = static_cast<PdfExtractorOutputDevice *>(device);
    // Charged on top of what spend() takes, so operators without a counting callback here use up
    // the budget as well.
    dev->m_operationsLeft -= 11;
    return dev->isOverBudget();
}

void PdfExtractorOutputDevice::drawChar(GfxState *state, double x, double y, double dx, double dy, double originX,
    double originY, CharCode c, int nBytes, const Unicode *u, int uLen)
{
    // Once the budget is spent, characters are dropped, which bounds the work done by long strings
    // between two abort checks.
    if (spend()) {
        TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
    }
}

void PdfExtractorOutputDevice::saveState(GfxState *state)
{
    // Called before any early return, because the base class has to follow save and restore even
    // when nothing is collected.
    TextOutputDev::saveState(state);
    if (!m_collectNonText || !spend()) {
        return;
    }
    vectorOps.push_back(PdfVectorOp { PdfVectorOp::SaveState, {}, {}, {}, {} });
}

void PdfExtractorOutputDevice::restoreState(GfxState *state)
{
    TextOutputDev::restoreState(state);
    if (!m_collectNonText || !spend() || vectorOps.empty()) {
        return;
    }
    // A pair with nothing in between cancels out: save, save, restore, restore leaves no entry.
    // Otherwise finalize() would take such pairs for borders between groups.
    if (vectorOps.back().kind == PdfVectorOp::SaveState) {
        vectorOps.pop_back();
    } else {
        vectorOps.push_back(PdfVectorOp { PdfVectorOp::RestoreState, {}, {}, {}, {} });
    }
}

void PdfExtractorOutputDevice::stroke(GfxState *state)
{
    TextOutputDev::stroke(state);
    if (!m_collectNonText || !spend()) {
        return;
    }
    const QPen pen = PopplerUtils::currentPen(state);
    if (pen.widthF() == 0.0 || !isBlack(pen.color())) {
        return;
    }
    const GfxPath *path = state->getPath();
    if (!path) {
        return;
    }
    // One curve or slanted segment rejects the whole path, not just its subpath. The ends must
    // share x or y exactly: (0,0) to (0,50) passes, (0,0) to (1,50) does not.
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath *sub = path->getSubpath(i);
        for (int j = 1; j < sub->getNumPoints(); ++j) {
            if (sub->getCurve(j)) {
                qCDebug(Tavimo::logCategory) << "path contains a curve, discarding";
                return;
            }
            if (sub->getX(j) != sub->getX(j - 1) && sub->getY(j) != sub->getY(j - 1)) {
                qCDebug(Tavimo::logCategory) << "path contains diagonal line, discarding";
                return;
            }
        }
    }
    vectorOps.push_back(PdfVectorOp { PdfVectorOp::Path, PopplerUtils::currentTransform(state),
        PopplerUtils::convertPath(path, Qt::WindingFill), pen, QBrush() });
}

void PdfExtractorOutputDevice::fill(GfxState *state)
{
    TextOutputDev::fill(state);
    addFill(state, Qt::WindingFill);
}

void PdfExtractorOutputDevice::eoFill(GfxState *state)
{
    TextOutputDev::eoFill(state);
    addFill(state, Qt::OddEvenFill);
}

// Shared by fill() and eoFill(), which differ only in the fill rule. In contrast to stroke(), the
// shape is not tested for curves or slanted edges.
void PdfExtractorOutputDevice::addFill(GfxState *state, Qt::FillRule fillRule)
{
    if (!m_collectNonText || !spend()) {
        return;
    }
    const QBrush brush = PopplerUtils::currentBrush(state);
    if (!isBlack(brush.color())) {
        return;
    }
    const QPainterPath path = PopplerUtils::convertPath(state->getPath(), fillRule);
    const QRectF bbox = path.boundingRect();
    if (bbox.width() == 0.0 || bbox.height() == 0.0) {
        return;
    }
    vectorOps.push_back(PdfVectorOp { PdfVectorOp::Path, PopplerUtils::currentTransform(state), path, QPen(), brush });
}

bool PdfExtractorOutputDevice::addImage(
    GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap, PdfImageType type)
{
    if (!m_collectNonText || !spend()) {
        return false;
    }
    if (!colorMap && type != PdfImageType::Mask) {
        return false;
    }
    if (colorMap && !colorMap->isOk()) {
        return false;
    }
    // Either a reference that can be fetched again later, or a bare stream that has to be read
    // now. Anything else is refused.
    const bool indirect = ref && ref->isRef();
    if (!indirect && (ref || !str)) {
        return false;
    }
    const auto format = pixelFormat(colorMap, type);
    if (format == QImage::Format_Invalid) {
        return false;
    }

    // The image made from d shares it, so the values set through d below show up in the image
    // stored at the end.
    auto d = new PdfImagePrivate;
    const PdfImage image = PdfImagePrivate::makeImage(d);
    if (indirect) {
        d->imageRef = PdfImageRef(ref->getRef().num, ref->getRef().gen, type);
    } else {
        // A negative number makes hasObjectId() false, so the image is never looked up in the
        // document or its cache.
        d->imageRef = PdfImageRef(-1, -1, type);
    }
    if (colorMap) {
        // The map is only lent for this call, while a referenced image is decoded later, so the
        // image keeps its own copy.
        d->colorMap.reset(colorMap->copy());
    }
    d->transform = PopplerUtils::currentTransform(state);
    d->format = format;
    // The source size stays the pixel grid that decode() reads; only width and height are
    // stretched next. Negative sizes become 0, which decode() refuses.
    d->width = d->sourceWidth = std::max(0, width);
    d->height = d->sourceHeight = std::max(0, height);
    applyDisplayedAspectRatio(d);

    bool kept = true;
    if (!indirect) {
        // Its data is part of the page content and gone after rendering.
        d->inlineImage = d->decode(str, d->colorMap.get());
        // False tells the caller that no pixels were obtained, and it then has the base class skip
        // the inline data.
        kept = !d->inlineImage.isNull();
    }
    images.push_back(image);
    return kept;
}

void PdfExtractorOutputDevice::drawImageMask(
    GfxState *state, Object *ref, Stream *str, int width, int height, bool invert, bool interpolate, bool inlineImg)
{
    if (!addImage(state, ref, str, width, height, nullptr, PdfImageType::Mask) && inlineImg) {
        // Skips the data in the page content.
        TextOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }
}

void PdfExtractorOutputDevice::drawImage(GfxState *state, Object *ref, Stream *str, int width, int height,
    GfxImageColorMap *colorMap, bool interpolate, const int *maskColors, bool inlineImg)
{
    if (!addImage(state, ref, str, width, height, colorMap, PdfImageType::Image) && inlineImg) {
        TextOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }
}

void PdfExtractorOutputDevice::drawMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
    GfxImageColorMap *colorMap, bool, Stream *maskStr, int maskWidth, int maskHeight, bool, bool)
{
    addImage(state, ref, str, width, height, colorMap, PdfImageType::Image);
    // The mask is stored under the image's own reference, because PdfImage::image() finds it
    // through that object's Mask entry. The entry can also be an array of colour ranges, which is
    // no picture, hence the stream test.
    if (ref && ref->isRef() && str && str->getDict() && str->getDict()->lookup("Mask").isStream()) {
        addImage(state, ref, maskStr, maskWidth, maskHeight, nullptr, PdfImageType::Mask);
    }
}

void PdfExtractorOutputDevice::drawSoftMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
    GfxImageColorMap *colorMap, bool, Stream *maskStr, int maskWidth, int maskHeight, GfxImageColorMap *maskColorMap,
    bool)
{
    addImage(state, ref, str, width, height, colorMap, PdfImageType::Image);
    // As with Mask above, but a soft mask brings its own colour map and is decoded as grey levels.
    if (ref && ref->isRef() && str && str->getDict() && str->getDict()->lookup("SMask").isStream()) {
        addImage(state, ref, maskStr, maskWidth, maskHeight, maskColorMap, PdfImageType::SMask);
    }
}

// poppler does not export the type information the vptr check needs.
__attribute__((no_sanitize("vptr"))) void PdfExtractorOutputDevice::processLink(AnnotLink *link)
{
    TextOutputDev::processLink(link);
    if (!link || !link->isOk()) {
        return;
    }
    const LinkAction *action = link->getAction();
    if (!action || action->getKind() != actionURI) {
        return;
    }
    double x1, y1, x2, y2;
    link->getRect(&x1, &y1, &x2, &y2);
    // Into the coordinates the text and the images have.
    const double *m = getDefCTM();
    const double dx1 = m[0] * x1 + m[2] * y1 + m[4];
    const double dy1 = m[1] * x1 + m[3] * y1 + m[5];
    const double dx2 = m[0] * x2 + m[2] * y2 + m[4];
    const double dy2 = m[1] * x2 + m[3] * y2 + m[5];
    // The transform may flip an axis, so the corners are sorted again. With y mapped to 800 - y, a
    // link from 100 to 120 becomes 700 and 680, giving top 680 and height 20.
    const QRectF area(std::min(dx1, dx2), std::min(dy1, dy2), std::abs(dx2 - dx1), std::abs(dy2 - dy1));
    // The actionURI test above is what makes this cast valid.
    links.emplace_back(QString::fromStdString(static_cast<const LinkURI *>(action)->getURI()), area);
}

void PdfExtractorOutputDevice::finalize()
{
    // A path inside its own save/restore pair is drawn like any other.
    std::vector<PdfVectorOp> ops;
    ops.reserve(vectorOps.size());
    // Unwrapping lets neighbouring paths form one group: save, path, restore twice in a row
    // becomes path, path. Only the innermost pair goes, so save, save, path, restore, restore
    // keeps its outer pair.
    for (std::size_t i = 0; i < vectorOps.size();) {
        if (i + 2 < vectorOps.size() && vectorOps[i].kind == PdfVectorOp::SaveState
            && vectorOps[i + 1].kind == PdfVectorOp::Path && vectorOps[i + 2].kind == PdfVectorOp::RestoreState) {
            ops.push_back(std::move(vectorOps[i + 1]));
            i += 3;
        } else {
            ops.push_back(std::move(vectorOps[i]));
            ++i;
        }
    }
    // The entries were moved from; clearing also keeps a second call from adding the same pictures
    // again.
    vectorOps.clear();

    // Points into ops, which must not change until the last group is finished.
    std::vector<const PdfVectorOp *> group;
    QTransform groupTransform;
    for (const auto &op : ops) {
        if (op.kind == PdfVectorOp::Path) {
            if (groupTransform.isIdentity()) {
                groupTransform = op.transform;
            }
            // A path under a different transform is left out, but does not end the group.
            if (op.transform == groupTransform) {
                group.push_back(&op);
            }
        } else if (!group.empty()) {
            // A save or restore that survived the first pass is the border between two pictures.
            finishGroup(group, groupTransform);
            group.clear();
            groupTransform = QTransform();
        }
    }
    // The last group has no closing operation after it.
    if (!group.empty()) {
        finishGroup(group, groupTransform);
    }
}

void PdfExtractorOutputDevice::finishGroup(std::vector<const PdfVectorOp *> &group, const QTransform &transform)
{
    std::vector<PdfVectorPicture::PathStroke> paths;
    paths.reserve(group.size());
    for (const auto op : group) {
        paths.push_back({ op->path, op->pen, op->brush });
    }
    PdfVectorPicture picture;
    picture.setPaths(std::move(paths));
    picture.setTransform(transform);
    // Drops groups whose element count rules out a barcode before an image is made for them.
    if (!PdfBarcodeUtil::maybeVectorBarcode(picture.pathElementsCount(), BarcodeDecoder::AnyBarcode)) {
        return;
    }

    auto d = new PdfImagePrivate;
    const PdfImage image = PdfImagePrivate::makeImage(d);
    // No pixel format is set, since PdfImage::image() takes Format_Invalid as the sign to render
    // the vector picture.
    d->vectorPicture = picture;
    d->transform = transform;
    d->width = picture.width();
    d->height = picture.height();
    d->sourceWidth = picture.sourceWidth();
    d->sourceHeight = picture.sourceHeight();
    images.push_back(image);
}
