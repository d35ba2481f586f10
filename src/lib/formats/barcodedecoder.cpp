#define ZX_USE_UTF8 1

#include "formats/barcodedecoder.h"
#include "engine/logging.h"

#include <QImage>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <exception>
#include <utility>

using namespace Tavimo;

namespace {
struct FormatMapping
{
    BarcodeDecoder::BarcodeType type;
    ZXing::BarcodeFormat format;
};

constexpr FormatMapping formatMap[] = {
    { BarcodeDecoder::Aztec, ZXing::BarcodeFormat::Aztec },
    { BarcodeDecoder::QRCode, ZXing::BarcodeFormat::QRCode },
    { BarcodeDecoder::PDF417, ZXing::BarcodeFormat::PDF417 },
    { BarcodeDecoder::DataMatrix, ZXing::BarcodeFormat::DataMatrix },
    { BarcodeDecoder::Code39, ZXing::BarcodeFormat::Code39 },
    { BarcodeDecoder::Code93, ZXing::BarcodeFormat::Code93 },
    { BarcodeDecoder::Code128, ZXing::BarcodeFormat::Code128 },
};

// The decoder works on several full-size copies of the image, so larger
// pictures are refused rather than risking memory exhaustion. This still
// takes an A3 page at 300 dpi or an A4 page at 600 dpi.
constexpr qint64 MaximumImagePixels = 40'000'000;
constexpr int MaximumImageSide = 20'000;

ZXing::BarcodeFormats toZXingFormats(BarcodeDecoder::BarcodeTypes types)
{
    ZXing::BarcodeFormats formats;
    for (const auto &m : formatMap) {
        if (types & m.type) {
            formats |= m.format;
        }
    }
    return formats;
}

BarcodeDecoder::BarcodeTypes fromZXingFormat(ZXing::BarcodeFormat format)
{
    for (const auto &m : formatMap) {
        if (m.format == format) {
            return m.type;
        }
    }
    return {};
}

bool hasBarcodeType(BarcodeDecoder::BarcodeTypes types)
{
    return types & BarcodeDecoder::AnyBarcode;
}

// The version of the library in use cannot look for inverted (light on dark) codes.
// Its pure QR detector sizes all three finder patterns by the last one it read and
// asserts the result lands on a dark module, which aborts the process on malformed
// images; the general detector reads cut-out QR codes as well.
ZXing::DecodeHints readerOptions(BarcodeDecoder::BarcodeTypes types, bool pure)
{
    ZXing::DecodeHints hints;
    hints.setFormats(toZXingFormats(types));
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setIsPure(pure && !(types & BarcodeDecoder::QRCode));
    return hints;
}

// Pixel layouts the library reads in place; anything else is converted to grey first.
ZXing::ImageFormat zxingImageFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // 0xAARRGGBB words, so the byte order depends on the machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        return ZXing::ImageFormat::BGRX;
#else
        return ZXing::ImageFormat::XRGB;
#endif
    case QImage::Format_RGB888:
        return ZXing::ImageFormat::RGB;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        return ZXing::ImageFormat::RGBX;
    case QImage::Format_Grayscale8:
        return ZXing::ImageFormat::Lum;
    default:
        return ZXing::ImageFormat::None;
    }
}

bool isAcceptableSize(const QImage &image)
{
    if (image.width() > MaximumImageSide || image.height() > MaximumImageSide
        || qint64(image.width()) * qint64(image.height()) > MaximumImagePixels) {
        qCDebug(Tavimo::logCategory) << "Image too large for barcode decoding:" << image.size();
        return false;
    }
    return true;
}

// Runs @p read on a view of @p image's pixels; copies only for formats the library cannot read.
// The library throws on some malformed symbols (an index checked with at()), which
// counts as nothing found: no exception may leave this class.
template<typename Read>
auto withImageView(const QImage &image, Read read) -> decltype(read(std::declval<const ZXing::ImageView &>()))
{
    auto format = zxingImageFormat(image.format());
    QImage converted;
    const QImage *source = &image;
    if (format == ZXing::ImageFormat::None) {
        converted = image.convertToFormat(QImage::Format_Grayscale8);
        source = &converted;
        format = ZXing::ImageFormat::Lum;
    }
    const ZXing::ImageView view(
        source->constBits(), source->width(), source->height(), format, int(source->bytesPerLine()));
    try {
        return read(view);
    } catch (const std::exception &e) {
        qCDebug(Tavimo::logCategory) << "Barcode decoding failed:" << e.what();
        return {};
    }
}

void applyResult(const ZXing::Result &zxResult, BarcodeDecoder::BarcodeTypes types, BarcodeDecoder::Result &result)
{
    if (!zxResult.isValid()) {
        result.triedTypes |= types;
        return;
    }

    if (zxResult.contentType() == ZXing::ContentType::Text) {
        result.contentType = BarcodeDecoder::Result::Any;
        const auto text = zxResult.text();
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            result.contentType = BarcodeDecoder::Result::String;
        }
    } else {
        result.contentType = BarcodeDecoder::Result::ByteArray;
    }

    if (result.contentType & BarcodeDecoder::Result::ByteArray) {
        const auto &bytes = zxResult.bytes();
        result.content = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    } else {
        const auto text = zxResult.text();
        result.content = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    result.foundTypes |= fromZXingFormat(zxResult.format());
}
} // namespace

QByteArray BarcodeDecoder::Result::toByteArray() const
{
    return (contentType & ByteArray) ? content.toByteArray() : QByteArray();
}

QString BarcodeDecoder::Result::toString() const
{
    return (contentType & String) ? content.toString() : QString();
}

BarcodeDecoder::BarcodeDecoder() = default;
BarcodeDecoder::~BarcodeDecoder() = default;

BarcodeDecoder::Result BarcodeDecoder::decode(const QImage &image, BarcodeTypes types) const
{
    if (!hasBarcodeType(types) || image.isNull()) {
        return {};
    }
    auto &entries = m_cache[image.cacheKey()];
    if (entries.size() >= 2) {
        // Several codes were found in this image; there is no single answer.
        return {};
    }
    if (entries.empty()) {
        entries.emplace_back();
    }
    auto &entry = entries.front();
    decodeIfNeeded(image, types, entry);
    return (entry.foundTypes & types) ? entry : Result();
}

std::vector<BarcodeDecoder::Result> BarcodeDecoder::decodeMulti(const QImage &image, BarcodeTypes types) const
{
    if (!hasBarcodeType(types) || image.isNull()) {
        return {};
    }
    auto &entries = m_cache[image.cacheKey()];
    decodeMultiIfNeeded(image, types, entries);
    if (entries.size() == 1 && !(entries.front().foundTypes & types)) {
        return {};
    }
    return entries;
}

QByteArray BarcodeDecoder::decodeBinary(const QImage &image, BarcodeTypes types) const
{
    return decode(image, types).toByteArray();
}

QString BarcodeDecoder::decodeString(const QImage &image, BarcodeTypes types) const
{
    return decode(image, types).toString();
}

void BarcodeDecoder::clearCache()
{
    m_cache.clear();
}

void BarcodeDecoder::decodeIfNeeded(const QImage &image, BarcodeTypes types, Result &entry) const
{
    if ((entry.foundTypes & types) || (entry.triedTypes & types) == types) {
        return;
    }
    if (!isAcceptableSize(image)) {
        entry.triedTypes |= types;
        return;
    }
    const auto hints = readerOptions(types, !(types & AnyImage));
    const auto zxResult
        = withImageView(image, [&hints](const ZXing::ImageView &view) { return ZXing::ReadBarcode(view, hints); });
    applyResult(zxResult, types, entry);
}

void BarcodeDecoder::decodeMultiIfNeeded(const QImage &image, BarcodeTypes types, std::vector<Result> &entries) const
{
    if (std::any_of(entries.begin(), entries.end(),
            [types](const Result &r) { return (r.foundTypes & types) || (r.triedTypes & types) == types; })) {
        return;
    }
    const auto zxResults = isAcceptableSize(image) ? withImageView(image,
                               [hints = readerOptions(types, false)](
                                   const ZXing::ImageView &view) { return ZXing::ReadBarcodes(view, hints); })
                                                   : ZXing::Results();
    if (zxResults.empty()) {
        Result r;
        r.triedTypes = types;
        entries.push_back(std::move(r));
        return;
    }
    entries.reserve(entries.size() + zxResults.size());
    for (const auto &zxResult : zxResults) {
        Result r;
        applyResult(zxResult, types, r);
        entries.push_back(std::move(r));
    }
}

BarcodeDecoder::BarcodeTypes BarcodeDecoder::isPlausibleSize(int width, int height, BarcodeTypes types)
{
    const auto maxSide = std::max(width, height);
    const auto minSide = std::min(width, height);
    if (maxSide >= 27 && minSide >= 11 && ((maxSide < 2200 && minSide < 2200) || (types & AnyImage))) {
        return types;
    }
    return {};
}

BarcodeDecoder::BarcodeTypes BarcodeDecoder::isPlausibleAspectRatio(int width, int height, BarcodeTypes types)
{
    if (types & AnyImage) {
        return types;
    }
    const auto maxSide = std::max(width, height);
    const auto minSide = std::min(width, height);
    if (minSide <= 0) {
        return {};
    }
    const float ratio = float(maxSide) / float(minSide);
    if (ratio > 1.35f) {
        types &= ~BarcodeTypes(Aztec | QRCode | DataMatrix | AnyImage);
    }
    if (ratio < 1.5f || ratio > 6.5f) {
        types &= ~BarcodeTypes(PDF417 | AnyImage);
    }
    if (ratio < 1.95f || ratio > 8.0f) {
        types &= ~BarcodeTypes(Any1D | AnyImage);
    }
    return types;
}

BarcodeDecoder::BarcodeTypes BarcodeDecoder::maybeBarcode(int width, int height, BarcodeTypes types)
{
    return isPlausibleSize(width, height, types) & isPlausibleAspectRatio(width, height, types);
}
