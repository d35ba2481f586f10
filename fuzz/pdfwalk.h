/*
 * Drives one input through the PDF classes: the document walk visits the pages, and each page walk
 * its images and links. Most return values are dropped, as the calls themselves are the test;
 * FUZZ_CHECK aborts when a size, a count or an out-of-range page breaks its promise. Data that
 * gives no document ends the walk early.
 */
#pragma once

// Everything a caller can ask of an open PDF document, as the PDF processor
// and the scripts ask it.

#include "fuzzsetup.h"

#include "formats/pdfbarcodeutil.h"
#include "formats/pdfdocument.h"
#include "formats/pdfimage.h"
#include "formats/pdflink.h"
#include "formats/pdfpage.h"

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <memory>

inline void walkPdfImage(const Tavimo::PdfImage &image, bool grayscale)
{
    using namespace Tavimo;
    image.width();
    image.height();
    image.transform();
    image.type();
    image.hasObjectId();
    image.objectId();
    image.isVectorImage();
    image.pathElementsCount();
    image.hasAspectRatioTransform();
    FUZZ_CHECK(image.sourceWidth() >= 0 && image.sourceHeight() >= 0);
    const auto types = PdfBarcodeUtil::maybeBarcode(image, BarcodeDecoder::AnyBarcode);
    // the processor's way first, so that the cached first decoding is the grey one
    if (grayscale) {
        auto copy = image;
        copy.setLoadingHints(PdfImage::AbortOnColor | PdfImage::ConvertToGrayscale);
    }
    const auto pixels = image.image();
    // Only an image that decoded and may hold a barcode gets the transform, so null pixels never
    // reach it.
    if (!pixels.isNull() && types) {
        image.applyAspectRatioTransform(pixels);
    }
    auto copy = image;
    copy.setLoadingHints(PdfImage::NoHint);
    image.image();
}

inline void walkPdfPage(const Tavimo::PdfPage &page)
{
    page.width();
    page.height();
    page.text();
    const auto imageCount = page.imageCount();
    // A negative count would merely skip the loop below and go unnoticed, so it aborts here.
    FUZZ_CHECK(imageCount >= 0);
    for (int i = 0; i < imageCount; ++i) {
        walkPdfImage(page.image(i), i % 2 == 0);
    }
    page.imagesVariant();
    page.imagesInRect(0, 0, 1, 1);
    page.imagesInRect(0.25, 0.5, 0.75, 1);
    const auto linkCount = page.linkCount();
    FUZZ_CHECK(linkCount >= 0);
    for (int i = 0; i < linkCount; ++i) {
        const auto link = page.link(i);
        link.url();
        link.area();
    }
    page.linksVariant();
    page.linksInRect(0, 0, 1, 1);
    page.textInRect(0, 0, 1, 0.5);
    page.textInRect(0.5, 0.5, 1, 1, 90);
}

inline void walkPdfDocument(const QByteArray &data)
{
    using namespace Tavimo;
    // The answer is ignored, so data it turns down is still handed to fromData().
    PdfDocument::maybePdf(data);
    std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(data));
    if (!doc) {
        return;
    }
    doc->fileSize();
    doc->title();
    doc->producer();
    doc->creator();
    doc->author();
    doc->creationTime();
    doc->modificationTime();
    const auto pageCount = doc->pageCount();
    FUZZ_CHECK(pageCount >= 0);
    // Indexes just outside the range must act as empty pages: with 3 pages the valid ones are 0 to
    // 2, page -1 must report no images and page 3 no links.
    FUZZ_CHECK(doc->page(-1).imageCount() == 0 && doc->page(pageCount).linkCount() == 0);
    for (int i = 0; i < pageCount; ++i) {
        walkPdfPage(doc->page(i));
    }
    doc->pagesVariant();
    doc->text();
}
