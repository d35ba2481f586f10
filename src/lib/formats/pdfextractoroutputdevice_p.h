#pragma once

#include "formats/pdfimage.h"
#include "formats/pdflink.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <TextOutputDev.h>

#include <limits>
#include <vector>

namespace Tavimo {

/** A drawing operation kept for grouping vector pictures. */
struct PdfVectorOp
{
    enum Kind
    {
        Path,
        SaveState,
        RestoreState
    };
    Kind kind = Path;
    QTransform transform;
    QPainterPath path;
    QPen pen;
    QBrush brush;
};

/** Renders a page once for its text, and collects on the way what a
 *  barcode search needs: raster images (as references), web links and
 *  black straight-line drawings grouped into vector pictures. */
class PdfExtractorOutputDevice : public TextOutputDev
{
public:
    /** With @p collectNonText false only the text is kept. */
    explicit PdfExtractorOutputDevice(bool collectNonText = true);

    bool needNonText() override { return m_collectNonText; }

    /** Rendering stops once this many operations were done. */
    void setOperationLimit(qint64 limit) { m_operationsLeft = limit; }
    qint64 operationsLeft() const { return m_operationsLeft; }
    bool isOverBudget() const { return m_operationsLeft <= 0; }
    /** For poppler's abort check, with the device as data. */
    static bool abortCheck(void *device);

    void drawChar(GfxState *state, double x, double y, double dx, double dy, double originX, double originY, CharCode c,
        int nBytes, const Unicode *u, int uLen) override;

    void saveState(GfxState *state) override;
    void restoreState(GfxState *state) override;

    void stroke(GfxState *state) override;
    void fill(GfxState *state) override;
    void eoFill(GfxState *state) override;

    void drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height, bool invert, bool interpolate,
        bool inlineImg) override;
    void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
        bool interpolate, const int *maskColors, bool inlineImg) override;
    void drawMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
        bool interpolate, Stream *maskStr, int maskWidth, int maskHeight, bool maskInvert,
        bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
        GfxImageColorMap *colorMap, bool interpolate, Stream *maskStr, int maskWidth, int maskHeight,
        GfxImageColorMap *maskColorMap, bool maskInterpolate) override;

    void processLink(AnnotLink *link) override;

    /** Turns the collected drawings into vector images; call after rendering. */
    void finalize();

    std::vector<PdfImage> images;
    std::vector<PdfVectorOp> vectorOps;
    std::vector<PdfLink> links;

private:
    /** Counts one operation; false when the budget is spent. */
    bool spend() { return --m_operationsLeft >= 0; }

    /** Whether the image was kept; an inline image is decoded right away,
     *  which also consumes its data from the page content. */
    bool addImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
        PdfImageType type);
    void addFill(GfxState *state, Qt::FillRule fillRule);
    void finishGroup(std::vector<const PdfVectorOp *> &group, const QTransform &transform);

    qint64 m_operationsLeft = std::numeric_limits<qint64>::max();
    bool m_collectNonText = true;
};

} // namespace Tavimo
