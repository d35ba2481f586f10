/*
 * Opens PDF data with poppler and gives out its pages, text and metadata. fromData() rejects
 * implausible object counts before poppler sees the data, then builds the PDFDoc on a copy held by
 * the private object and creates one page handle per page. Handles point back to the private
 * object, whose destructor cuts that link. A PopplerGlobalParams is created before each direct use
 * of the PDFDoc here. The metadata getters share infoString() and infoDateTime(), which return
 * null values for missing entries.
 */
#include "formats/pdfdocument.h"
#include "formats/pdfdocument_p.h"
#include "formats/pdfpage_p.h"
#include "formats/popplerglobalparams.h"

#include "engine/logging.h"
#include "engine/ondemandlibrary_p.h"

#include <DateInfo.h>
#include <PDFDoc.h>
#include <PDFDocEncoding.h>
#include <Stream.h>

#include <QTimeZone>

#include <algorithm>
#include <cstring>

using namespace Tavimo;

namespace {
// The largest object count that a cross-reference section of the file claims
// ("/Size n"); poppler makes an entry for each before anything can be checked.
qint64 claimedObjectCount(const QByteArray &data)
{
    // For "/Size 120" the search stops at the "z", checks the five characters around it, skips the
    // blanks and reads 120. Later sections may claim more or less; the largest claim counts.
    qint64 result = 0;
    const char *begin = data.constData();
    const char *end = data.constEnd();
    // This runs on every file opened: memchr for the rare 'z' is much faster than a substring search.
    for (auto z = static_cast<const char *>(memchr(begin, 'z', std::size_t(data.size()))); z;
         z = static_cast<const char *>(memchr(z + 1, 'z', std::size_t(end - z - 1)))) {
        // Ensures three bytes before the "z" and one after it exist, so the comparison stays
        // inside the data.
        if (z - begin < 3 || end - z < 2 || memcmp(z - 3, "/Size", 5) != 0) {
            continue;
        }
        auto it = z + 2;
        while (it != end && (*it == ' ' || *it == '\n' || *it == '\r' || *it == '\t')) {
            ++it;
        }
        qint64 n = 0;
        // The bound stops the loop long before n could overflow, however many digits follow, and
        // is still far above the limit for ordinary file sizes.
        for (; it != end && *it >= '0' && *it <= '9' && n < (qint64(1) << 40); ++it) {
            n = n * 10 + (*it - '0');
        }
        result = std::max(result, n);
        if (it == end) {
            break;
        }
    }
    return result;
}

// Every object takes some bytes of the file, even in a compressed object
// stream; the constant allows for unused object numbers.
qint64 maximumObjectCount(qsizetype fileSize)
{
    // A file of 80000 bytes may claim up to 14096 objects: 10000 for its size plus the fixed 4096.
    return qint64(fileSize) / 8 + 4096;
}
} // namespace

PdfDocumentPrivate::~PdfDocumentPrivate()
{
    // Page handles may outlive us; they must not reach the document then.
    for (const auto &page : pages) {
        PdfPagePrivate::get(page)->document = nullptr;
    }
    // The document is reset by hand because members are destroyed after this body, when the guard
    // would be gone. It also ends the stream while the data it reads still exists.
    PopplerGlobalParams guard;
    popplerDoc.reset();
}

PdfDocument::PdfDocument(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<PdfDocumentPrivate>())
{ }

PdfDocument::~PdfDocument() = default;

PdfDocument *PdfDocument::fromData(const QByteArray &data, QObject *parent)
{
    const auto objectCount = claimedObjectCount(data);
    // Has to come before the PDFDoc is constructed, as construction already reads the
    // cross-reference table.
    if (objectCount > maximumObjectCount(data.size())) {
        qCWarning(Tavimo::logCategory) << "PDF document claims more objects than it can hold:" << objectCount;
        return nullptr;
    }

    PopplerGlobalParams guard;
    std::unique_ptr<PdfDocument> doc(new PdfDocument(parent));
    // The stream keeps a raw pointer into this array, so it must not be modified or replaced while
    // the PDFDoc exists.
    doc->d->data = data;
    // The document owns the stream, the stream reads our copy of the data in place.
    auto stream = new BaseMemStream<const char>(doc->d->data.constData(), 0, doc->d->data.size(), Object(objNull));
    // Declared after the guard and the document, so an early return destroys it first, while its
    // data and the guard are still there.
    auto popplerDoc = std::make_unique<PDFDoc>(stream);
    if (!popplerDoc->isOk()) {
        qCWarning(Tavimo::logCategory) << "Got invalid PDF document!" << popplerDoc->getErrorCode();
        return nullptr;
    }

    // A negative count is treated as zero, giving a document without pages.
    const int count = std::max(0, popplerDoc->getNumPages());
    if (count > PdfDocumentPrivate::MaximumPageCount) {
        qCWarning(Tavimo::logCategory) << "PDF document has too many pages:" << count;
        return nullptr;
    }
    doc->d->pages.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto page = new PdfPagePrivate;
        // Page numbers count from 0 here, whereas poppler counts from 1.
        page->pageNum = i;
        page->document = doc->d.get();
        doc->d->pages.push_back(PdfPagePrivate::makePage(page));
    }
    doc->d->popplerDoc = std::move(popplerDoc);
    // Ownership passes to the parent, or to the caller when there is none.
    return doc.release();
}

bool PdfDocument::maybePdf(const QByteArray &data)
{
    // A quick look at the first four bytes; it says nothing about whether the rest can be parsed,
    // and data with anything before the header is turned down.
    return data.startsWith("%PDF");
}

QString PdfDocument::text() const
{
    QString text;
    for (const auto &page : d->pages) {
        // Pages are joined in order without a separator of their own.
        text += page.text();
    }
    return text;
}

int PdfDocument::pageCount() const
{
    return int(d->pages.size());
}

PdfPage PdfDocument::page(int index) const
{
    // The sign is tested first, since a negative index would turn into a huge unsigned number. Out
    // of range gives a default-constructed page.
    if (index < 0 || std::size_t(index) >= d->pages.size()) {
        return {};
    }
    return d->pages[std::size_t(index)];
}

QVariantList PdfDocument::pagesVariant() const
{
    QVariantList l;
    l.reserve(qsizetype(d->pages.size()));
    for (const auto &page : d->pages) {
        l.push_back(QVariant::fromValue(page));
    }
    return l;
}

int PdfDocument::fileSize() const
{
    return int(d->data.size());
}

QString PdfDocument::infoString(const char *key) const
{
    PopplerGlobalParams guard;
    const std::unique_ptr<GooString> s = d->popplerDoc->getDocInfoStringEntry(key);
    if (!s) {
        return {};
    }
    const auto bytes = reinterpret_cast<const uchar *>(s->c_str());
    const auto size = qsizetype(s->getLength());
    // A byte order mark means UTF-16: FE FF 00 41 and FF FE 41 00 both give "A". Without one the
    // text is in PDFDocEncoding, one byte per character.
    if (size >= 2 && ((bytes[0] == 0xfe && bytes[1] == 0xff) || (bytes[0] == 0xff && bytes[1] == 0xfe))) {
        const bool bigEndian = bytes[0] == 0xfe;
        QString result;
        result.reserve((size - 2) / 2);
        // Starts behind the mark and stops before an odd last byte. Surrogate pairs pass through
        // as two units, which is how QString stores them.
        for (qsizetype i = 2; i + 1 < size; i += 2) {
            result.push_back(
                QChar(bigEndian ? char16_t((bytes[i] << 8) | bytes[i + 1]) : char16_t((bytes[i + 1] << 8) | bytes[i])));
        }
        return result;
    }
    // poppler may be loaded on first use, so its table is looked up by name.
    static const auto *const encoding = static_cast<const Unicode *>(
        Internal::OnDemandLibrary::symbol(TAVIMO_POPPLER_LIBRARY, "pdfDocEncoding"));
    // Without the table the bytes are read as Latin-1, which agrees for ASCII text.
    if (!encoding) {
        return QString::fromLatin1(reinterpret_cast<const char *>(bytes), size);
    }
    QString result;
    result.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const Unicode u = encoding[bytes[i]];
        // Codes PDFDocEncoding leaves undefined map to 0.
        if (u != 0) {
            result.push_back(QChar(char16_t(u)));
        }
    }
    return result;
}

QDateTime PdfDocument::infoDateTime(const char *key) const
{
    PopplerGlobalParams guard;
    const std::unique_ptr<GooString> s = d->popplerDoc->getDocInfoStringEntry(key);
    if (!s) {
        return {};
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, tzHours = 0, tzMinutes = 0;
    char tz = 0;
    if (!parseDateString(s.get(), &year, &month, &day, &hour, &minute, &second, &tz, &tzHours, &tzMinutes)) {
        return {};
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Parsing does not prove that the date exists: 31 February is turned away here.
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    if (tz == '+' || tz == '-') {
        // Seconds east of UTC: +02'00' gives 7200 and -03'30' gives -12600. Offsets beyond 16
        // hours, 57600 seconds, make the whole value invalid.
        const qint64 offset = (tz == '-' ? -1 : 1) * (qint64(tzHours) * 3600 + qint64(tzMinutes) * 60);
        if (offset < -16 * 3600 || offset > 16 * 3600) {
            return {};
        }
        return QDateTime(date, time, Qt::OffsetFromUTC, int(offset));
    }
    // Reached for "Z" and for dates without a zone, which are therefore taken as UTC.
    return QDateTime(date, time, Qt::UTC);
}

QString PdfDocument::title() const
{
    return infoString("Title");
}

QString PdfDocument::producer() const
{
    return infoString("Producer");
}

QString PdfDocument::creator() const
{
    return infoString("Creator");
}

QString PdfDocument::author() const
{
    return infoString("Author");
}

QDateTime PdfDocument::creationTime() const
{
    return infoDateTime("CreationDate");
}

QDateTime PdfDocument::modificationTime() const
{
    return infoDateTime("ModDate");
}
