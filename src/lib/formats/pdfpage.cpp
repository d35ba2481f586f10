#include "formats/pdfpage.h"
#include "formats/pdfdocument_p.h"
#include "formats/pdfextractoroutputdevice_p.h"
#include "formats/pdfimage_p.h"
#include "formats/pdfpage_p.h"
#include "formats/popplerglobalparams.h"
#include "formats/popplerutils_p.h"

#include "engine/logging.h"

#include <PDFDoc.h>
#include <Page.h>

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
} // namespace

Page *PdfPagePrivate::popplerPage() const
{
    if (!document || !document->popplerDoc || pageNum < 0) {
        return nullptr;
    }
    return document->popplerDoc->getPage(pageNum + 1);
}

void PdfPagePrivate::load()
{
    if (loaded) {
        return;
    }
    loaded = true;
    PopplerGlobalParams guard;
    Page *page = popplerPage();
    if (!page) {
        return;
    }

    PdfExtractorOutputDevice device;
    document->popplerDoc->displayPageSlice(&device, pageNum + 1, Dpi, Dpi, 0, false, true, false, -1, -1, -1, -1);
    document->popplerDoc->processLinks(&device, pageNum + 1);
    device.finalize();

    const PDFRectangle *cropBox = page->getCropBox();
    const std::unique_ptr<GooString> s(device.getText(cropBox->x1, cropBox->y1, cropBox->x2, cropBox->y2));
    text = toQString(s.get());

    images = std::move(device.images);
    for (const auto &image : images) {
        PdfImagePrivate::get(image)->page = this;
    }
    links = std::move(device.links);
    for (auto &link : links) {
        link.convertToPageRect(cropBox);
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
    const PDFRectangle *box = page->getCropBox();
    const double w = box->x2 - box->x1;
    const double h = box->y2 - box->y1;
    double xMin, yMin, xMax, yMax;
    switch (page->getRotate()) {
    case 0:
        xMin = box->x1 + w * left;
        xMax = box->x1 + w * right;
        yMin = box->y1 + h * top;
        yMax = box->y1 + h * bottom;
        break;
    case 90:
        xMin = box->y1 + h * left;
        xMax = box->y1 + h * right;
        yMin = box->x1 + w * top;
        yMax = box->x1 + w * bottom;
        break;
    default:
        qCWarning(Tavimo::logCategory) << "Unsupported page rotation!" << page->getRotate();
        return {};
    }

    TextOutputDev device(nullptr, false, 0, false, false, false);
    d->document->popplerDoc->displayPageSlice(
        &device, d->pageNum + 1, Dpi, Dpi, rotate, false, true, false, -1, -1, -1, -1);
    const std::unique_ptr<GooString> s(device.getText(xMin, yMin, xMax, yMax));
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
    const PDFRectangle *box = page->getCropBox();
    const double w = box->x2 - box->x1;
    const double h = box->y2 - box->y1;
    for (const auto &image : d->images) {
        const QTransform t = image.transform();
        if (t.dx() >= box->x1 + w * left && t.dx() <= box->x1 + w * right && t.dy() >= box->y1 + h * top
            && t.dy() <= box->y1 + h * bottom) {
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
    const double w = page->getCropWidth() * 25.4 / 72.0;
    const double h = page->getCropHeight() * 25.4 / 72.0;
    return turned ? QSize(PopplerUtils::toInt(h), PopplerUtils::toInt(w))
                  : QSize(PopplerUtils::toInt(w), PopplerUtils::toInt(h));
}

int PdfPage::width() const
{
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
