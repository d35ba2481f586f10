#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QSharedDataPointer>
#include <QTransform>

#include <vector>

class QImage;

namespace Tavimo {

class PdfVectorPicturePrivate;

/** Straight-line paths drawn under one transform on a PDF page, rendered
 *  black on white on demand; barcodes are often drawn this way. */
class PdfVectorPicture
{
public:
    struct PathStroke
    {
        QPainterPath path;
        QPen pen;
        /** Has a style for a filled path, none for a stroked one. */
        QBrush brush;
    };

    PdfVectorPicture();
    PdfVectorPicture(const PdfVectorPicture &);
    PdfVectorPicture(PdfVectorPicture &&) noexcept;
    ~PdfVectorPicture();
    PdfVectorPicture &operator=(const PdfVectorPicture &);
    PdfVectorPicture &operator=(PdfVectorPicture &&) noexcept;

    void setPaths(std::vector<PathStroke> &&paths);
    QTransform transform() const;
    void setTransform(const QTransform &transform);

    int pathElementsCount() const;
    /** In user space, grown by the widest pen. */
    QRectF boundingRect() const;
    /** In pixels at the resolution the picture is rendered in. */
    int sourceWidth() const;
    int sourceHeight() const;
    /** As displayed on the page, in points. */
    int width() const;
    int height() const;

    /** Grey, black on white; cached. Null when there is nothing to draw. */
    QImage renderToImage() const;

private:
    QSharedDataPointer<PdfVectorPicturePrivate> d;
};

} // namespace Tavimo
