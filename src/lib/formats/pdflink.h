#pragma once

#include "tavimo_export.h"

#include <QMetaType>
#include <QRectF>
#include <QSharedDataPointer>
#include <QString>

class PDFRectangle;

namespace Tavimo {

class PdfLinkPrivate;

/** A web link on a PDF page. */
class TAVIMO_EXPORT PdfLink
{
    Q_GADGET
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QRectF area READ area)

public:
    PdfLink();
    PdfLink(const QString &url, const QRectF &area);
    PdfLink(const PdfLink &);
    PdfLink(PdfLink &&) noexcept;
    ~PdfLink();
    PdfLink &operator=(const PdfLink &);
    PdfLink &operator=(PdfLink &&) noexcept;

    QString url() const;
    /** Once the page is loaded: fractions of the crop box, origin top left. */
    QRectF area() const;

    /** Makes the area relative to @p pageRect. */
    void convertToPageRect(const PDFRectangle *pageRect);

private:
    QSharedDataPointer<PdfLinkPrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PdfLink)
