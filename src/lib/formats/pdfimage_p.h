#pragma once

#include "formats/pdfimage.h"
#include "formats/pdfvectorpicture.h"

#include <QImage>
#include <QSharedData>
#include <QTransform>

#include <memory>

class GfxImageColorMap;
class Stream;

namespace Tavimo {

class PdfPagePrivate;

class PdfImagePrivate : public QSharedData
{
public:
    PdfImagePrivate();
    ~PdfImagePrivate();

    static PdfImage makeImage(PdfImagePrivate *d) { return PdfImage(d); }
    static PdfImagePrivate *get(const PdfImage &image) { return image.d.data(); }

    /** Decodes the pixels of @p str, which belongs to this image. */
    QImage decode(Stream *str, GfxImageColorMap *colorMap) const;

    PdfImageRef imageRef;
    /** Invalid for a vector image. */
    QImage::Format format = QImage::Format_Invalid;
    PdfPagePrivate *page = nullptr;
    std::unique_ptr<GfxImageColorMap> colorMap;
    /** Inline images only, their stream is gone after rendering. */
    QImage inlineImage;
    PdfVectorPicture vectorPicture;
    QTransform transform;
    int width = 0;
    int height = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    PdfImage::LoadingHints hints = PdfImage::NoHint;

private:
    QImage decodeMask(Stream *str) const;
};

} // namespace Tavimo
