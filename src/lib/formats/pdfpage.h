#pragma once

#include "tavimo_export.h"

#include "formats/pdfimage.h"
#include "formats/pdflink.h"

#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Tavimo {

class PdfPagePrivate;

/** One page of a PDF document. Its content is read once, on first access.
 *  Only valid as long as its document exists. */
class TAVIMO_EXPORT PdfPage
{
    Q_GADGET
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QVariantList images READ imagesVariant)
    Q_PROPERTY(QVariantList links READ linksVariant)
    Q_PROPERTY(int width READ width)
    Q_PROPERTY(int height READ height)

public:
    PdfPage();
    PdfPage(const PdfPage &);
    PdfPage(PdfPage &&) noexcept;
    ~PdfPage();
    PdfPage &operator=(const PdfPage &);
    PdfPage &operator=(PdfPage &&) noexcept;

    QString text() const;

    int imageCount() const;
    PdfImage image(int index) const;
    QVariantList imagesVariant() const;

    int linkCount() const;
    PdfLink link(int index) const;
    QVariantList linksVariant() const;

    /** The text within a rectangle given in fractions (0 to 1) of the crop
     *  box, the page turned by @p rotate degrees. Only pages that are not
     *  turned or turned by 90 degrees are supported. */
    Q_INVOKABLE QString textInRect(double left, double top, double right, double bottom, int rotate = 0) const;
    /** The images drawn from a point inside the rectangle, in fractions of the crop box. */
    Q_INVOKABLE QVariantList imagesInRect(double left, double top, double right, double bottom) const;
    /** The links overlapping the rectangle, in fractions of the crop box, top to bottom. */
    Q_INVOKABLE QVariantList linksInRect(double left, double top, double right, double bottom) const;

    /** In millimetres, as displayed. */
    int width() const;
    int height() const;

private:
    friend class PdfPagePrivate;
    explicit PdfPage(PdfPagePrivate *dd);

    QExplicitlySharedDataPointer<PdfPagePrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PdfPage)
