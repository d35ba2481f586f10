/*
 * Turns a PDF into a node whose children are the images that may hold barcodes, followed by the
 * document's text. A node is made either from raw bytes, and then owns the parsed document, or
 * from a PdfDocument that somebody else owns; both ways apply the same limits and take the context
 * date from the metadata. Children have to be expanded before the step after the extractors runs,
 * because that step reads the text from the last child to refine names and prices in the results.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfdocument.h"
#include "formats/pdfdocument_p.h"
#include "formats/pdfpage.h"
#include "processors/barcodenodes_p.h"
#include "processors/builtinprocessor_p.h"
#include "processors/ownedobjectcontent_p.h"
#include "processors/pdfdocumentprocessor_p.h"
#include "scripting/personnamerefiner.h"
#include "scripting/pricepoststep.h"

#include <QImage>
#include <QSet>

using namespace Tavimo;

using PdfDocumentContent = Internal::OwnedObjectContent<PdfDocument>;

namespace {
// Initialising this constant makes the registration call before any function here is used; its
// value is not read, hence the attribute.
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<PdfDocumentProcessor>(u"application/pdf");

// Beyond these a document is no ticket or booking confirmation, and parsing it costs too much.
constexpr int MaximumPageCount = 16;
// Documents claiming more pages are refused before their pages are made.
static_assert(MaximumPageCount <= PdfDocumentPrivate::MaximumPageCount);
constexpr qsizetype MaximumFileSize = ExtractorDocumentNodeFactory::MaximumDocumentSize;

// A PDF generator whose documents all carry the same creation date, whatever their real age.
constexpr QLatin1String FixedDateProducer("PDFsharp 1.32.2602-g (www.pdfsharp.net)");

bool isTooLarge(const PdfDocument *doc)
{
    // Both limits are inclusive: a document of 16 pages passes, one of 17 does not.
    return doc->pageCount() > MaximumPageCount || doc->fileSize() > MaximumFileSize;
}

// The document dates tell when the document was issued, unless its producer is
// known to write meaningless ones.
void setContextDate(ExtractorDocumentNode &node, const PdfDocument *doc)
{
    const auto producer = doc->producer();
    const auto created = doc->creationTime();
    const auto modified = doc->modificationTime();
    // Equal dates before 2014 from this producer are ignored: 1 June 2013 for both leaves the node
    // without a date, while 1 June 2014 goes on to the checks below.
    if (producer == QLatin1String("Amadeus") && created == modified && created.date().year() < 2014) {
        return;
    }
    // Only the day is compared, so the time of day does not matter.
    if (producer == FixedDateProducer && created.date() == QDate(2019, 5, 2)) {
        return;
    }
    // The modification date wins when there is one. The first year accepted is 2001, and a date in
    // the future is dropped, since a document cannot have been issued later than now.
    const auto dt = modified.isValid() ? modified : created;
    if (dt.isValid() && dt.date().year() > 2000 && dt < QDateTime::currentDateTime()) {
        node.setContextDateTime(dt);
    }
}

ExtractorDocumentNode imageNode(const QImage &image, int page, const ExtractorEngine *engine)
{
    auto child = engine->documentNodeFactory()->createNode(QVariant(image), u"internal/qimage");
    child.setLocation(page);
    return child;
}
} // namespace

PdfDocumentProcessor::PdfDocumentProcessor()
{
    PdfDocumentContent::registerConverters();
}

bool PdfDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // Either sign is enough here; content that then fails to parse gives an empty node in
    // nodeFromData().
    return PdfDocument::maybePdf(encodedData) || fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

ExtractorDocumentNode PdfDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    auto doc = PdfDocument::fromData(encodedData);
    if (!doc) {
        return {};
    }
    if (isTooLarge(doc)) {
        // No node owns the document yet, so it has to be deleted by hand on this path.
        delete doc;
        return {};
    }
    ExtractorDocumentNode node;
    // From here on the node owns the document, and releaseNode() is what gives it up.
    PdfDocumentContent::setOwned(node, doc);
    setContextDate(node, doc);
    return node;
}

ExtractorDocumentNode PdfDocumentProcessor::nodeFromContent(const QVariant &decodedData) const
{
    // Going through QObject lets the cast check the real type, so an object of another class ends
    // up as null.
    const auto doc = qobject_cast<PdfDocument *>(decodedData.value<QObject *>());
    if (!doc || isTooLarge(doc)) {
        return {};
    }
    ExtractorDocumentNode node;
    // Stored as a plain pointer and not through setOwned(), because the caller stays the owner.
    node.setContent(QVariant::fromValue(doc));
    setContextDate(node, doc);
    return node;
}

void PdfDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto doc = document(node);
    if (!doc) {
        return;
    }
    // The images of the page that already became children; local, as engines on other threads share the
    // processor.
    QSet<PdfImageRef> seenImages;
    for (int p = 0; p < doc->pageCount(); ++p) {
        // Cleared for each page, so an image used on two pages becomes a child of both, with its
        // own location, but only once within a page.
        seenImages.clear();
        const auto page = doc->page(p);
        for (int i = 0; i < page.imageCount(); ++i) {
            auto pdfImage = page.image(i);
            pdfImage.setLoadingHints(PdfImage::AbortOnColor | PdfImage::ConvertToGrayscale);
            // Images without an object id cannot be recognised again, so each of them is examined.
            if (pdfImage.hasObjectId() && seenImages.contains(pdfImage.objectId())) {
                continue;
            }
            // Checked before the pixels are loaded, so that unlikely images cost little. The types
            // found are also what the decoder calls below look for.
            const auto types = PdfBarcodeUtil::maybeBarcode(pdfImage, BarcodeDecoder::AnyBarcode);
            if (!types) {
                continue;
            }
            const auto image = pdfImage.image();
            if (image.isNull()) {
                continue;
            }
            auto child = imageNode(image, p, engine);
            node.appendChild(child);
            if (pdfImage.hasObjectId()) {
                // Recorded only once the image is a child. One that failed the barcode check or
                // did not load stays unrecorded, and the full page case below can still take it.
                seenImages.insert(pdfImage.objectId());
            }
            // The transformed image is tried only when the first attempt found nothing. Barcodes
            // from either attempt go below the image's node, not below the document.
            if (!Internal::appendBarcodeNodes(image, types, child, engine) && pdfImage.hasAspectRatioTransform()) {
                Internal::appendBarcodeNodes(pdfImage.applyAspectRatioTransform(image), types, child, engine);
            }
        }

        // A scanned page: the image processor searches the whole image, as the same hint tells it to.
        if ((engine->hints() & ExtractorEngine::ScanFullPageImages) && page.imageCount() == 1
            && page.image(0).type() == PdfImageType::Image && page.text().isEmpty()) {
            qDebug() << "full page raster image";
            auto pdfImage = page.image(0);
            if (pdfImage.hasObjectId() && seenImages.contains(pdfImage.objectId())) {
                // Continues with the next page; the image is already a child and needs no second
                // one.
                continue;
            }
            // The hints for barcode images are dropped here, as a scanned page may well be in
            // colour.
            pdfImage.setLoadingHints(PdfImage::NoHint);
            const auto image = pdfImage.image();
            if (!image.isNull()) {
                node.appendChild(imageNode(image, p, engine));
                if (pdfImage.hasObjectId()) {
                    seenImages.insert(pdfImage.objectId());
                }
            }
        }
    }
    // The document text comes last, where the step after the extractors expects it.
    node.appendChild(engine->documentNodeFactory()->createNode(QVariant(doc->text()), u"text/plain"));
}

void PdfDocumentProcessor::afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto &children = node.childNodes();
    if (children.empty() || node.result().isEmpty()) {
        return;
    }
    const auto text = children.back().content().toString();
    auto result = node.result().result();
    for (auto &element : result) {
        element = PersonNameRefiner::refineAll(text, element);
    }
    // Stored before the price step, which works on the node and so has to find the refined
    // elements there.
    node.setResult(ExtractorResult(result));

    const auto doc = document(node);
    // A price in the text can be tied to a reservation only if there is just one, or if a single
    // page holds them all. Three results from a document of five pages get no price here.
    if (result.size() == 1 || (doc && doc->pageCount() == 1)) {
        fillPriceFromText(text, node);
    }
}

QJSValue PdfDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    return PdfDocumentContent::scriptValue(node, jsEngine);
}

void PdfDocumentProcessor::releaseNode(ExtractorDocumentNode &node) const
{
    PdfDocumentContent::release(node);
}

PdfDocument *PdfDocumentProcessor::document(const ExtractorDocumentNode &node)
{
    return PdfDocumentContent::object(node);
}
