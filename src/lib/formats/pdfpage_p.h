#pragma once

#include "formats/pdfpage.h"

#include <QSharedData>

#include <vector>

class Page;

namespace Tavimo {

class PdfDocumentPrivate;

class PdfPagePrivate : public QSharedData
{
public:
    static PdfPage makePage(PdfPagePrivate *d) { return PdfPage(d); }
    static PdfPagePrivate *get(const PdfPage &page) { return page.d.data(); }

    /** Renders the page once, collecting text, images and links. */
    void load();
    /** The poppler page, null when the document is gone or the page is broken. */
    Page *popplerPage() const;

    int pageNum = -1;
    bool loaded = false;
    QString text;
    std::vector<PdfImage> images;
    std::vector<PdfLink> links;
    /** Not owned; cleared when the document goes. */
    PdfDocumentPrivate *document = nullptr;
};

} // namespace Tavimo
