#pragma once

#include "tavimo_export.h"

#include <QExplicitlySharedDataPointer>
#include <QFlags>
#include <QHashFunctions>
#include <QMetaType>

class QImage;
class QTransform;

namespace Tavimo {

class PdfImagePrivate;

/** Which of the pictures of an image object is meant. */
enum class PdfImageType
{
    Image = 0,
    /** The stencil mask. */
    Mask = 1,
    /** The soft mask. */
    SMask = 2,
};

/** An image object of a PDF file: object number and generation, -1 for an
 *  image written inline in the page content. */
class TAVIMO_EXPORT PdfImageRef
{
public:
    PdfImageRef() = default;
    PdfImageRef(int objectNumber, int generation, PdfImageType type = PdfImageType::Image);

    int objectNumber() const { return m_num; }
    int generation() const { return m_gen; }
    PdfImageType type() const { return m_type; }

    bool operator==(const PdfImageRef &other) const = default;

private:
    int m_num = -1;
    int m_gen = -1;
    PdfImageType m_type = PdfImageType::Image;
};

TAVIMO_EXPORT size_t qHash(const PdfImageRef &ref, size_t seed = 0) noexcept;

/** One raster or vector image on a PDF page.
 *  The pixels are decoded on first request and shared by every page of the
 *  document that shows the same image object. Copies share their state, the
 *  loading hints included. Only valid as long as its document exists. */
class TAVIMO_EXPORT PdfImage
{
    Q_GADGET
    Q_PROPERTY(int width READ width)
    Q_PROPERTY(int height READ height)

public:
    enum LoadingHint
    {
        NoHint = 0,
        /** Give up with a null image at the first coloured pixel. */
        AbortOnColor = 1,
        /** Decode colour images into 8-bit grey. */
        ConvertToGrayscale = 2,
    };
    Q_DECLARE_FLAGS(LoadingHints, LoadingHint)

    PdfImage();
    PdfImage(const PdfImage &);
    PdfImage(PdfImage &&) noexcept;
    ~PdfImage();
    PdfImage &operator=(const PdfImage &);
    PdfImage &operator=(PdfImage &&) noexcept;

    /** The size on the page, in points. */
    int width() const;
    int height() const;
    /** The size of the decoded pixels. */
    int sourceWidth() const;
    int sourceHeight() const;

    /** The transformation in effect when the image was drawn. */
    QTransform transform() const;
    PdfImageType type() const;

    bool hasObjectId() const;
    PdfImageRef objectId() const;

    /** Applies to every copy of this image. Only the first decoding of an
     *  image object counts: its result is what later requests get. */
    void setLoadingHints(LoadingHints hints);

    /** The pixels; null when they cannot be decoded or the loading hints
     *  made decoding stop. */
    QImage image() const;

    bool isVectorImage() const;
    int pathElementsCount() const;

    /** Whether the image is displayed stretched relative to its pixels. */
    bool hasAspectRatioTransform() const;
    /** @p image scaled to the displayed aspect ratio. */
    QImage applyAspectRatioTransform(const QImage &image) const;

private:
    friend class PdfImagePrivate;
    explicit PdfImage(PdfImagePrivate *dd);

    QExplicitlySharedDataPointer<PdfImagePrivate> d;
};

} // namespace Tavimo

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavimo::PdfImage::LoadingHints)
Q_DECLARE_METATYPE(Tavimo::PdfImage)
