/*
 * Runs a page through poppler into an extractor device and serves the resulting text, images and
 * links. The accessors for these call load() first, which fills the private data once for all
 * copies of the page. Both load() and textInRect() draw through render(), which takes what it uses
 * from the budget shared by the whole document. Callers give rectangles as fractions of the crop
 * box; deviceRect() turns them into device coordinates for text and images, while links are
 * compared as fractions.
 */
#include "formats/pdfpage.h"
#include "formats/pdfdocument_p.h"
#include "formats/pdfextractoroutputdevice_p.h"
#include "formats/pdfimage_p.h"
#include "formats/pdfpage_p.h"
#include "formats/pdfworkbudget_p.h"
#include "formats/popplerglobalparams.h"
#include "formats/popplerutils_p.h"

#include "engine/logging.h"

#include <Annot.h>
#include <Gfx.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>

#include <QSize>
#include <QTransform>

#include <algorithm>
#include <memory>

using namespace Tavimo;

namespace {
constexpr double Dpi = 72.0;

QString toQString(const GooString *s)
{
    return s ? QString::fromUtf8(s->c_str(), s->getLength()) : QString();
}

template<typename T>
QVariantList toVariantList(const std::vector<T> &values)
{
    QVariantList l;
    l.reserve(qsizetype(values.size()));
    for (const auto &v : values) {
        l.push_back(QVariant::fromValue(v));
    }
    return l;
}

// Appends the decoded data of a content stream while @p content stays within
// @p limit bytes; false when the stream held more.
bool appendContent(Object &obj, qint64 limit, QByteArray &content)
{
    // A missing or malformed part counts as complete, so it is not mistaken for a page that ran
    // over its limit.
    if (!obj.isStream()) {
        return true;
    }
    Stream *str = obj.getStream();
    str->reset();
    bool complete = true;
    unsigned char chunk[16384];
    for (;;) {
        const qint64 room = limit - content.size();
        // One byte more than fits tells whether there is more.
        const int n = str->doGetChars(int(std::min<qint64>(sizeof(chunk), room + 1)), chunk);
        if (n <= 0) {
            break;
        }
        // With a limit of 100 and 90 bytes already held, 11 are requested; if all 11 arrive the
        // stream is longer than allowed and only 10 are kept.
        if (n > room) {
            content.append(reinterpret_cast<const char *>(chunk), room);
            complete = false;
            break;
        }
        content.append(reinterpret_cast<const char *>(chunk), n);
    }
    str->close();
    // Content may be split into streams only between tokens.
    if (complete && content.size() < limit) {
        // Keeps the last token of this stream from fusing with the first of the next one. At the
        // limit it is left out, so the content never grows past it.
        content.append('\n');
    }
    return complete;
}

// The page's content streams, decoded, up to @p limit bytes; false when they held more.
bool readContent(Page *page, qint64 limit, QByteArray &content)
{
    Object contents = page->getContents();
    if (!contents.isArray()) {
        return appendContent(contents, limit, content);
    }
    // The limit covers all parts together, because content carries over from one to the next.
    for (int i = 0; i < contents.arrayGetLength(); ++i) {
        Object part = contents.arrayGet(i);
        if (!appendContent(part, limit, content)) {
            return false;
        }
    }
    return true;
}
} // namespace

PDFRectangle PdfPagePrivate::deviceRect(const Page *page, double left, double top, double right, double bottom)
{
    // A 600 by 800 box turned by 90 degrees is displayed as 800 by 600, so the fractions 0.5, 0,
    // 1, 1 give 400, 0, 800, 600.
    const PDFRectangle *box = page->getCropBox();
    double w = box->x2 - box->x1;
    double h = box->y2 - box->y1;
    if (page->getRotate() == 90 || page->getRotate() == 270) {
        std::swap(w, h);
    }
    return PDFRectangle(w * left, h * top, w * right, h * bottom);
}

// What poppler's page display does, but with the content read by us, so that
// decoded bytes and operators stay within the document's budget.
void PdfPagePrivate::render(PdfExtractorOutputDevice &device, int rotate) const
{
    Page *page = popplerPage();
    if (!page) {
        return;
    }
    auto &budget = document->budget;
    const qint64 byteLimit = budget.pageContentBytes();
    const qint64 operationLimit = budget.pageOperations();
    // True when the rest of the document's budget is smaller than a full page's share. After 60
    // MiB of content only 4 MiB of the 64 are left, so this page may read 4 instead of 16. It has
    // to be worked out before the page is charged below.
    const bool documentLimited
        = byteLimit < PdfWorkBudget::PageContentBytes || operationLimit < PdfWorkBudget::PageOperations;
    const auto logExhausted = [&]() {
        if (!documentLimited) {
            qCWarning(Tavimo::logCategory) << "PDF page exceeds the work budget, rest of the page skipped:" << pageNum;
        } else if (!budget.exhaustionLogged) {
            // Later pages run short as well, and this keeps them from repeating the message.
            budget.exhaustionLogged = true;
            qCWarning(Tavimo::logCategory)
                << "PDF document exceeds the work budget, rest of the document skipped:" << pageNum;
        }
    };
    const bool exhausted = byteLimit <= 0 || operationLimit <= 0;

    QByteArray content;
    // An exhausted budget also counts as incomplete, so that the skipped page reaches
    // logExhausted() below.
    const bool complete = !exhausted && readContent(page, byteLimit, content);

    device.setOperationLimit(operationLimit);
    {
        // The device's page begins and ends with the Gfx, also when nothing
        // is left to draw: its text and link state are only set up there.
        const std::unique_ptr<Gfx> gfx(page->createGfx(&device, Dpi, Dpi, rotate, false, true, -1, -1, -1, -1, false,
            &PdfExtractorOutputDevice::abortCheck, &device));
        if (!content.isEmpty()) {
            // The stream reads straight from the buffer of content, which therefore must stay
            // alive and unchanged until display() returns.
            Stream *str
                = new BaseMemStream<const char>(content.constData(), 0, content.size(), Object(new Dict(page->getDoc()->getXRef())));
            Object stream(str);
            // Saving and restoring lets the annotations below start from the graphics state before
            // the content.
            gfx->saveState();
            gfx->display(&stream);
            gfx->restoreState();
        }
        if (Annots *annots = exhausted ? nullptr : page->getAnnots()) {
            for (Annot *annot : annots->getAnnots()) {
                // Annotations draw on the same operation limit as the content, so the check is
                // repeated before each one.
                if (device.isOverBudget()) {
                    break;
                }
                annot->draw(gfx.get(), false);
            }
        }
    }

    budget.contentBytes -= content.size();
    // Charges the operations used: a limit of 1,000,000 with 400,000 left costs 600,000. A
    // negative remainder is raised to zero, so a page that overruns is charged its limit and no
    // more.
    budget.operations -= operationLimit - std::max<qint64>(0, device.operationsLeft());
    if (!complete || device.isOverBudget()) {
        logExhausted();
    }
}

Page *PdfPagePrivate::popplerPage() const
{
    if (!document || !document->popplerDoc || pageNum < 0) {
        return nullptr;
    }
    // pageNum counts from 0, poppler's pages from 1.
    return document->popplerDoc->getPage(pageNum + 1);
}

void PdfPagePrivate::load()
{
    if (loaded) {
        return;
    }
    // Set before anything can fail, so a page that cannot be opened stays empty instead of being
    // tried again on each access.
    loaded = true;
    PopplerGlobalParams guard;
    Page *page = popplerPage();
    if (!page) {
        return;
    }

    PdfExtractorOutputDevice device;
    render(device, 0);
    document->popplerDoc->processLinks(&device, pageNum + 1);
    device.finalize();

    const PDFRectangle pageRect = deviceRect(page, 0, 0, 1, 1);
    const std::unique_ptr<GooString> s(device.getText(pageRect.x1, pageRect.y1, pageRect.x2, pageRect.y2));
    text = toQString(s.get());

    images = std::move(device.images);
    for (const auto &image : images) {
        // Images share their state explicitly, so this reaches every copy although the loop
        // variable is const. The pointer does not keep the page alive.
        PdfImagePrivate::get(image)->page = this;
    }
    links = std::move(device.links);
    for (auto &link : links) {
        // The links arrive in device coordinates and are stored as fractions, which linksInRect()
        // relies on. The loaded flag above ensures that this happens once.
        link.convertToPageRect(&pageRect);
    }
}

PdfPage::PdfPage()
    : d(new PdfPagePrivate)
{ }

PdfPage::PdfPage(PdfPagePrivate *dd)
    : d(dd)
{ }

PdfPage::PdfPage(const PdfPage &) = default;
PdfPage::PdfPage(PdfPage &&) noexcept = default;
PdfPage::~PdfPage() = default;
PdfPage &PdfPage::operator=(const PdfPage &) = default;
PdfPage &PdfPage::operator=(PdfPage &&) noexcept = default;

QString PdfPage::text() const
{
    // The data pointer is explicitly shared and does not detach, so loading works from a const
    // method and all copies of the page see the result.
    d->load();
    return d->text;
}

int PdfPage::imageCount() const
{
    d->load();
    return int(d->images.size());
}

PdfImage PdfPage::image(int index) const
{
    d->load();
    // An index out of range gives a default-constructed image, not an error.
    if (index < 0 || std::size_t(index) >= d->images.size()) {
        return {};
    }
    return d->images[std::size_t(index)];
}

QVariantList PdfPage::imagesVariant() const
{
    d->load();
    return toVariantList(d->images);
}

int PdfPage::linkCount() const
{
    d->load();
    return int(d->links.size());
}

PdfLink PdfPage::link(int index) const
{
    d->load();
    if (index < 0 || std::size_t(index) >= d->links.size()) {
        return {};
    }
    return d->links[std::size_t(index)];
}

QVariantList PdfPage::linksVariant() const
{
    d->load();
    return toVariantList(d->links);
}

QString PdfPage::textInRect(double left, double top, double right, double bottom, int rotate) const
{
    PopplerGlobalParams guard;
    Page *page = d->popplerPage();
    if (!page) {
        return {};
    }
    if (page->getRotate() != 0 && page->getRotate() != 90) {
        qCWarning(Tavimo::logCategory) << "Unsupported page rotation!" << page->getRotate();
        return {};
    }
    const PDFRectangle rect = PdfPagePrivate::deviceRect(page, left, top, right, bottom);
    PdfExtractorOutputDevice device(false);
    // The page is drawn anew on each call and charged to the budget again, because load() keeps
    // only the text of the unturned page. Once the budget has run out, the result can be cut short
    // or empty.
    d->render(device, rotate);
    const std::unique_ptr<GooString> s(device.getText(rect.x1, rect.y1, rect.x2, rect.y2));
    return toQString(s.get());
}

QVariantList PdfPage::imagesInRect(double left, double top, double right, double bottom) const
{
    d->load();
    QVariantList result;
    PopplerGlobalParams guard;
    const Page *page = d->popplerPage();
    if (!page) {
        return result;
    }
    const PDFRectangle rect = PdfPagePrivate::deviceRect(page, left, top, right, bottom);
    for (const auto &image : d->images) {
        const QTransform t = image.transform();
        // Tests the single point to which the transform maps the origin, edges included. An image
        // that merely reaches into the rectangle is not reported.
        if (t.dx() >= rect.x1 && t.dx() <= rect.x2 && t.dy() >= rect.y1 && t.dy() <= rect.y2) {
            result.push_back(QVariant::fromValue(image));
        }
    }
    return result;
}

QVariantList PdfPage::linksInRect(double left, double top, double right, double bottom) const
{
    d->load();
    const QRectF rect(left, top, right - left, bottom - top);
    std::vector<PdfLink> found;
    std::copy_if(d->links.begin(), d->links.end(), std::back_inserter(found),
        [&rect](const PdfLink &link) { return link.area().intersects(rect); });
    // Links with exactly the same top are ordered left to right, and those that also share the
    // left edge keep their order on the page.
    std::stable_sort(found.begin(), found.end(), [](const PdfLink &lhs, const PdfLink &rhs) {
        if (lhs.area().top() == rhs.area().top()) {
            return lhs.area().left() < rhs.area().left();
        }
        return lhs.area().top() < rhs.area().top();
    });
    return toVariantList(found);
}

// Rounded down to whole millimetres, as displayed.
static QSize displayedSizeMm(const Page *page)
{
    const bool turned = page->getRotate() == 90 || page->getRotate() == 270;
    // A page of 595 by 842 points measures 209.9 by 297.04 mm, giving 209 by 297, or 297 by 209
    // when turned.
    const double w = page->getCropWidth() * 25.4 / 72.0;
    const double h = page->getCropHeight() * 25.4 / 72.0;
    return turned ? QSize(PopplerUtils::toInt(h), PopplerUtils::toInt(w))
                  : QSize(PopplerUtils::toInt(w), PopplerUtils::toInt(h));
}

int PdfPage::width() const
{
    // The size comes from the crop box alone, so asking for it neither loads the page nor spends
    // budget.
    PopplerGlobalParams guard;
    const Page *page = d->popplerPage();
    return page ? displayedSizeMm(page).width() : 0;
}

int PdfPage::height() const
{
    PopplerGlobalParams guard;
    const Page *page = d->popplerPage();
    return page ? displayedSizeMm(page).height() : 0;
}
