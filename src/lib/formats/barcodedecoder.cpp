#define ZX_USE_UTF8 1

#include "formats/barcodedecoder.h"
#include "engine/logging.h"
#include "formats/barcodedecoder_p.h"

#include <QColorSpace>
#include <QImage>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <utility>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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
        converted = Internal::toGreyImage(image);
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

// The library's Aztec detector only looks at the middle of the image: it finds a code
// only when the image centre falls on the code's own central part. In a picture a code
// sits anywhere, so the centre rings of Aztec codes are looked for here and the library
// is run again on a region centred on each.
//
// A picture is worth this second search when a ticket code (about 100 to 300 pixels)
// fits beside its centre; smaller pictures are cut-outs the first search covers.
constexpr int MinimumOffCentreImageSide = 400;
// Noise and halftone patterns can look like centre rings; each candidate costs one run
// of the library on a region, so only the first few are tried.
constexpr int MaximumCentreRingCandidates = 8;
// Rows are sampled every other line, so the one-module centre must be two pixels tall.
constexpr double MinimumModuleSize = 2.0;
// The largest symbol has 151 modules, the smallest 15: their centres are 76 and 7
// modules from their edges.
constexpr int MaximumSymbolRadius = 80;
constexpr int MinimumSymbolRadius = 7;

bool mayHoldOffCentreAztec(const QImage &image, BarcodeDecoder::BarcodeTypes types)
{
    return (types & BarcodeDecoder::Aztec) && (types & BarcodeDecoder::AnyImage)
        && std::max(image.width(), image.height()) >= MinimumOffCentreImageSide;
}

struct CentreRing
{
    int x;
    int y;
    double moduleSize;
};

// Dark pixels under the library's fixed threshold, for any pixel layout it reads.
class DarkPixels
{
public:
    explicit DarkPixels(const ZXing::ImageView &view)
        : m_view(view)
    { }
    bool operator()(int x, int y) const { return luminance(m_view.data(x, y)) < 128; }
    uint8_t luminance(const uint8_t *p) const
    {
        const auto format = m_view.format();
        return format == ZXing::ImageFormat::Lum
            ? p[0]
            : ZXing::RGBToLum(p[ZXing::RedIndex(format)], p[ZXing::GreenIndex(format)], p[ZXing::BlueIndex(format)]);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_view.width() && y < m_view.height(); }

private:
    const ZXing::ImageView &m_view;
};

// Across its centre an Aztec code shows nine runs: the dark centre module between three
// rings on either side, one module each, and the dark fourth ring, which can merge with
// the dark modules beyond it. @p runs holds the nine run lengths, outermost first.
bool isCentreRingPattern(const int *runs, double &moduleSize)
{
    int inner = 0;
    for (int i = 1; i < 8; ++i) {
        inner += runs[i];
    }
    moduleSize = inner / 7.0;
    const auto fits = [moduleSize](int run, double low, double high) {
        return run >= low * moduleSize && run <= high * moduleSize;
    };
    for (int i = 1; i < 8; ++i) {
        if (!fits(runs[i], 0.5, 1.5)) {
            return false;
        }
    }
    return fits(runs[0], 0.5, MaximumSymbolRadius) && fits(runs[8], 0.5, MaximumSymbolRadius);
}

// The centre ring pattern along direction (dx, dy) through the dark pixel (x, y), with a
// module size close to @p moduleSize; @p centreOffset gets the offset of the middle of the
// centre run from (x, y), in steps.
bool crossesCentreRings(const DarkPixels &dark, int x, int y, int dx, int dy, double moduleSize, int &centreOffset)
{
    if (!dark.contains(x, y) || !dark(x, y)) {
        return false;
    }
    // Runs longer than this cannot be part of the pattern, which bounds the walk.
    const int longest = int(1.5 * moduleSize) + 1;
    int runs[9] = {};
    int ends[2] = {};
    for (int side = 0; side < 2; ++side) {
        const int sx = side ? dx : -dx;
        const int sy = side ? dy : -dy;
        int px = x + sx;
        int py = y + sy;
        for (int run = 0; run < 5; ++run) {
            const bool wantDark = run % 2 == 0;
            // The fourth ring can merge with the dark modules beyond it.
            const int limit = run == 4 ? 3 * longest : (run == 0 ? 2 * longest : longest);
            int length = 0;
            while (dark.contains(px, py) && dark(px, py) == wantDark && length <= limit) {
                ++length;
                px += sx;
                py += sy;
            }
            if (run == 0) {
                ends[side] = length;
            } else if (length == 0) {
                return false;
            }
            runs[side ? 4 + run : 4 - run] = length;
        }
    }
    runs[4] = ends[0] + ends[1] + 1;
    double size = 0;
    if (!isCentreRingPattern(runs, size) || size < moduleSize * 0.67 || size > moduleSize * 1.5) {
        return false;
    }
    centreOffset = (ends[1] - ends[0]) / 2;
    return true;
}

// Candidate centres of Aztec codes, found on every other row and confirmed across the
// column and both diagonals, which text, photos and other symbologies rarely match.
std::vector<CentreRing> findCentreRings(const ZXing::ImageView &view)
{
    const DarkPixels dark(view);
    std::vector<CentreRing> rings;
    // Grey rows are read in place, others are converted a row at a time.
    const bool grey = view.format() == ZXing::ImageFormat::Lum && view.pixStride() == 1;
    std::vector<uint8_t> converted(grey ? 0 : size_t(view.width()));
    for (int y = 0; y < view.height(); y += 2) {
        const uint8_t *line = view.data(0, y);
        if (!grey) {
            for (int x = 0; x < view.width(); ++x) {
                converted[size_t(x)] = dark.luminance(view.data(x, y));
            }
            line = converted.data();
        }
        // The last nine runs of the row; a run is complete when the colour changes or the row ends.
        int runs[9] = {};
        int count = 0;
        bool colour = line[0] < 128;
        int length = 0;
        for (int x = 0; x <= view.width(); ++x) {
            if (x < view.width() && (line[x] < 128) == colour) {
                ++length;
                continue;
            }
            std::copy(runs + 1, runs + 9, runs);
            runs[8] = length;
            ++count;
            double moduleSize = 0;
            // The centre run is four runs back, so it has the colour of the run just ended.
            if (count >= 9 && colour && isCentreRingPattern(runs, moduleSize) && moduleSize >= MinimumModuleSize) {
                const int centreX = x - runs[8] - runs[7] - runs[6] - runs[5] - (runs[4] + 1) / 2;
                int offset = 0;
                if (crossesCentreRings(dark, centreX, y, 0, 1, moduleSize, offset)) {
                    const int centreY = y + offset;
                    int unused = 0;
                    // Even the smallest code must fit around its centre, and the sampled rows
                    // through one centre module find the same centre again.
                    const int edge
                        = std::min({ centreX, view.width() - 1 - centreX, centreY, view.height() - 1 - centreY });
                    const bool isNew = edge >= MinimumSymbolRadius * moduleSize
                        && std::none_of(rings.begin(), rings.end(), [&](const CentreRing &r) {
                               return std::abs(r.x - centreX) < 2 * r.moduleSize
                                   && std::abs(r.y - centreY) < 2 * r.moduleSize;
                           });
                    if (isNew && crossesCentreRings(dark, centreX, centreY, 1, 1, moduleSize, unused)
                        && crossesCentreRings(dark, centreX, centreY, 1, -1, moduleSize, unused)) {
                        rings.push_back({ centreX, centreY, moduleSize });
                        if (int(rings.size()) >= MaximumCentreRingCandidates) {
                            return rings;
                        }
                    }
                }
            }
            colour = !colour;
            length = 1;
        }
    }
    return rings;
}

// The region around @p ring that puts it at the centre, as far as the image allows. An
// Aztec code is symmetric about its centre, so a code inside the image is inside the region.
ZXing::ImageView centredRegion(const ZXing::ImageView &view, const CentreRing &ring)
{
    const int radius = std::min({ ring.x, view.width() - 1 - ring.x, ring.y, view.height() - 1 - ring.y,
        int(MaximumSymbolRadius * ring.moduleSize) });
    return view.cropped(ring.x - radius, ring.y - radius, 2 * radius + 1, 2 * radius + 1);
}

// The Aztec codes found around centre rings, the first one only unless @p all.
ZXing::Results readOffCentreAztec(const ZXing::ImageView &view, bool all)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Aztec);
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setIsPure(false);
    ZXing::Results results;
    for (const auto &ring : findCentreRings(view)) {
        auto result = ZXing::ReadBarcode(centredRegion(view, ring), hints);
        if (result.isValid()) {
            results.push_back(std::move(result));
            if (!all) {
                break;
            }
        }
    }
    return results;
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

// The grey value Qt's conversion gives each pixel value of a 1-bit or palette image, taken
// from converting one pixel of each value, so that its handling of colour spaces and alpha
// holds here as well. Qt reads palette indexes beyond the colour table from outside it; here
// they are black, and a palette image without colours is grey, as Qt converts them to RGB.
struct PixelValueGreys
{
    std::array<uchar, 256> grey {};
    // Pixel values from this one on are beyond the colour table, so black.
    int count = 0;
    QColorSpace colorSpace;
};

PixelValueGreys greyOfPixelValues(const QImage &image)
{
    const bool indexed = image.format() == QImage::Format_Indexed8;
    auto colours = image.colorTable();
    if (indexed && colours.isEmpty()) {
        for (int i = 0; i < 256; ++i) {
            colours.push_back(qRgb(i, i, i));
        }
    }
    // Qt itself gives a 1-bit image with fewer than two colours black and white.
    const int values = indexed ? int(std::min<qsizetype>(colours.size(), 256)) : 2;
    PixelValueGreys result;
    // Black and white in sRGB, as nearly every 1-bit code comes, need no colour management,
    // which costs more than converting the pixels.
    const auto colorSpace = image.colorSpace();
    if (colours.size() == values && (!colorSpace.isValid() || colorSpace == QColorSpace::SRgb)
        && std::all_of(colours.cbegin(), colours.cend(), [](QRgb c) { return c == 0xff000000 || c == 0xffffffff; })) {
        std::transform(colours.cbegin(), colours.cend(), result.grey.begin(),
            [](QRgb c) { return c == 0xffffffff ? uchar(255) : uchar(0); });
        result.count = values;
        result.colorSpace = colorSpace;
        return result;
    }
    QImage probe(values, 1, image.format());
    if (probe.isNull()) {
        return result;
    }
    probe.setColorTable(colours);
    probe.setColorSpace(colorSpace);
    auto *line = probe.scanLine(0);
    if (indexed) {
        for (int i = 0; i < values; ++i) {
            line[i] = uchar(i);
        }
    } else {
        // Pixel 0 holds value 0, pixel 1 value 1.
        line[0] = image.format() == QImage::Format_Mono ? 0x40 : 0x02;
    }
    const auto grey = probe.convertToFormat(QImage::Format_Grayscale8);
    if (!grey.isNull()) {
        std::copy_n(grey.constScanLine(0), values, result.grey.begin());
        result.count = values;
        result.colorSpace = grey.colorSpace();
    }
    return result;
}

// Each byte of 1-bit pixels as its eight grey pixels, the first pixel in the first byte.
std::array<uint64_t, 256> expandedBytes(const std::array<uchar, 256> &grey, bool mostSignificantFirst)
{
    std::array<uint64_t, 256> expanded {};
    for (int value = 0; value < 256; ++value) {
        uchar pixels[8];
        for (int i = 0; i < 8; ++i) {
            pixels[i] = grey[(value >> (mostSignificantFirst ? 7 - i : i)) & 1];
        }
        std::memcpy(&expanded[size_t(value)], pixels, 8);
    }
    return expanded;
}

void convertBits(const QImage &image, const std::array<uchar, 256> &grey, QImage &out)
{
    const auto expanded = expandedBytes(grey, image.format() == QImage::Format_Mono);
    const int width = image.width();
    const int fullBytes = width / 8;
    const int rest = width % 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        uchar *line = out.scanLine(y);
        for (int i = 0; i < fullBytes; ++i) {
            std::memcpy(line + 8 * i, &expanded[in[i]], 8);
        }
        if (rest) {
            std::memcpy(line + 8 * fullBytes, &expanded[in[fullBytes]], size_t(rest));
        }
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Palettes of up to 16 colours, the common case, sixteen pixels at a time: one table lookup
// per pixel is slower than the decoding it feeds. Indexes from 16 up are beyond the palette,
// so black.
__attribute__((target("ssse3"))) int convertSmallPaletteRow(const uchar *in, uchar *out, int width, const uchar *grey)
{
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i *>(grey));
    const __m128i largest = _mm_set1_epi8(15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i indexes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
        const __m128i inTable = _mm_cmpeq_epi8(_mm_min_epu8(indexes, largest), indexes);
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(out + x), _mm_and_si128(_mm_shuffle_epi8(table, indexes), inTable));
    }
    return x;
}

bool canConvertSmallPalettes()
{
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}
#else
int convertSmallPaletteRow(const uchar *, uchar *, int, const uchar *)
{
    return 0;
}

bool canConvertSmallPalettes()
{
    return false;
}
#endif

void convertIndexes(const QImage &image, const PixelValueGreys &values, QImage &out)
{
    const auto &grey = values.grey;
    const bool small = values.count <= 16 && canConvertSmallPalettes();
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        uchar *line = out.scanLine(y);
        for (int x = small ? convertSmallPaletteRow(in, line, width, grey.data()) : 0; x < width; ++x) {
            line[x] = grey[in[x]];
        }
    }
}
} // namespace

QImage Internal::toGreyImage(const QImage &image)
{
    const auto format = image.format();
    if (image.isNull()
        || (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8)) {
        return image.convertToFormat(QImage::Format_Grayscale8);
    }
    QImage out(image.size(), QImage::Format_Grayscale8);
    if (out.isNull()) {
        return out;
    }
    const auto values = greyOfPixelValues(image);
    if (format == QImage::Format_Indexed8) {
        convertIndexes(image, values, out);
    } else {
        convertBits(image, values.grey, out);
    }
    out.setColorSpace(values.colorSpace);
    return out;
}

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
    const bool offCentre = mayHoldOffCentreAztec(image, types);
    const auto zxResult = withImageView(image, [&hints, offCentre](const ZXing::ImageView &view) {
        auto result = ZXing::ReadBarcode(view, hints);
        if (!result.isValid() && offCentre) {
            auto found = readOffCentreAztec(view, false);
            if (!found.empty()) {
                result = std::move(found.front());
            }
        }
        return result;
    });
    applyResult(zxResult, types, entry);
}

void BarcodeDecoder::decodeMultiIfNeeded(const QImage &image, BarcodeTypes types, std::vector<Result> &entries) const
{
    if (std::any_of(entries.begin(), entries.end(),
            [types](const Result &r) { return (r.foundTypes & types) || (r.triedTypes & types) == types; })) {
        return;
    }
    const bool offCentre = mayHoldOffCentreAztec(image, types);
    const auto read = [hints = readerOptions(types, false), offCentre](const ZXing::ImageView &view) {
        auto results = ZXing::ReadBarcodes(view, hints);
        // Codes of other types do not stand for a missed Aztec code.
        if (offCentre && std::none_of(results.begin(), results.end(), [](const ZXing::Result &r) {
                return r.format() == ZXing::BarcodeFormat::Aztec;
            })) {
            auto found = readOffCentreAztec(view, true);
            std::move(found.begin(), found.end(), std::back_inserter(results));
        }
        return results;
    };
    const auto zxResults = isAcceptableSize(image) ? withImageView(image, read) : ZXing::Results();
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
