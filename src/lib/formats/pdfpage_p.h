#pragma once

#include "formats/pdfpage.h"

#include <QSharedData>

#include <Page.h>

#include <vector>

namespace Tavimo {

class PdfDocumentPrivate;
class PdfExtractorOutputDevice;

class PdfPagePrivate : public QSharedData
{
public:
    static PdfPage makePage(PdfPagePrivate *d) { return PdfPage(d); }
    static PdfPagePrivate *get(const PdfPage &page) { return page.d.data(); }

    /** Renders the page once, collecting text, images and links. */
    void load();
    /** The poppler page, null when the document is gone or the page is broken. */
    Page *popplerPage() const;
    /** Displays the page into @p device, turned by @p rotate degrees more than
     *  its own rotation, within the document's work budget. */
    void render(PdfExtractorOutputDevice &device, int rotate) const;

    /** A rectangle in fractions of the crop box as displayed (origin top left)
     *  in the coordinates of the rendering device, which start at the crop
     *  box's corner and follow the page's rotation. */
    static PDFRectangle deviceRect(const Page *page, double left, double top, double right, double bottom);

    int pageNum = -1;
    bool loaded = false;
    QString text;
    std::vector<PdfImage> images;
    std::vector<PdfLink> links;
    /** Not owned; cleared when the document goes. */
    PdfDocumentPrivate *document = nullptr;
};

} // namespace Tavimo
