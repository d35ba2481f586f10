/*
 * Keeps a link's address and rectangle in implicitly shared data, so a copy is cheap and changing
 * one copy leaves the others alone. convertToPageRect() replaces the rectangle in place and must
 * run once per link, since a second call would divide fractions again.
 */
#include "formats/pdflink.h"

#include <Page.h>

using namespace Tavimo;

namespace Tavimo {
class PdfLinkPrivate : public QSharedData
{
public:
    QString url;
    QRectF area;
};
} // namespace Tavimo

PdfLink::PdfLink()
    : d(new PdfLinkPrivate)
{ }

PdfLink::PdfLink(const QString &url, const QRectF &area)
    : d(new PdfLinkPrivate)
{
    d->url = url;
    d->area = area;
}

PdfLink::PdfLink(const PdfLink &) = default;
PdfLink::PdfLink(PdfLink &&) noexcept = default;
PdfLink::~PdfLink() = default;
PdfLink &PdfLink::operator=(const PdfLink &) = default;
PdfLink &PdfLink::operator=(PdfLink &&) noexcept = default;

QString PdfLink::url() const
{
    return d->url;
}

QRectF PdfLink::area() const
{
    return d->area;
}

void PdfLink::convertToPageRect(const PDFRectangle *pageRect)
{
    if (!pageRect) {
        return;
    }
    const double w = pageRect->x2 - pageRect->x1;
    const double h = pageRect->y2 - pageRect->y1;
    if (w <= 0.0 || h <= 0.0) {
        return;
    }
    const QRectF a = d->area;
    // On a 600 by 800 box starting at 0, a left edge of 150 becomes 0.25.
    d->area = QRectF(QPointF((a.left() - pageRect->x1) / w, (a.top() - pageRect->y1) / h),
        QPointF((a.right() - pageRect->x1) / w, (a.bottom() - pageRect->y1) / h));
}
