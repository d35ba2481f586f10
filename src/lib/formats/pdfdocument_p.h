#pragma once

#include "formats/pdfimage.h"
#include "formats/pdfpage.h"
#include "formats/pdfworkbudget_p.h"

#include <QByteArray>
#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

class PDFDoc;

namespace Tavimo {

class PdfDocumentPrivate
{
public:
    ~PdfDocumentPrivate();

    /** Beyond this a document is refused, before a page is made. */
    static constexpr int MaximumPageCount = 10'000;

    /** poppler reads it in place. */
    QByteArray data;
    /** Decoded raster images, so an image shown on several pages is decoded once. */
    QHash<PdfImageRef, QImage> imageCache;
    std::vector<PdfPage> pages;
    std::unique_ptr<PDFDoc> popplerDoc;
    /** Shared by all renderings of all pages. */
    PdfWorkBudget budget;
};

} // namespace Tavimo
