/*
 * Represents an image found on a page and produces its pixels on demand. image() tries the decoded
 * inline image, the vector picture and the document's cache in turn, and last fetches the PDF
 * object, which decode() reads with the size, format and colour map noted during rendering.
 * Successful decodes of fetched objects enter the cache shared by the document's pages. For raster
 * images, width() and height() give the displayed size, while the source size is the pixel grid
 * being decoded.
 */
#include "formats/pdfimage.h"
#include "formats/pdfdocument_p.h"
#include "formats/pdfimage_p.h"
#include "formats/pdfpage_p.h"
#include "formats/popplerglobalparams.h"
#include "formats/popplerutils_p.h"

#include "engine/logging.h"

#include <GfxState.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <XRef.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace Tavimo;

namespace {
// Image dimensions come from the document; refuse what no ticket needs
// rather than allocate and decode without bound.
constexpr qint64 MaxDecodedPixels = 1 << 26;

// Channels as 16.16 fixed point (0 to 65536) to 8 bit, rounded.
inline uchar toByte(GfxColorComp c)
{
    // Half intensity, 32768, gives 128, and 65536 gives 255. Clamping keeps values outside the
    // range from wrapping around in the byte.
    return uchar((qint64(std::clamp(c, 0, 65536)) * 255 + 0x8000) >> 16);
}

// Differences of channels above this count as colour rather than grey.
constexpr int ColorThreshold = 0x4800;
} // namespace

size_t Tavimo::qHash(const PdfImageRef &ref, size_t seed) noexcept
{
    // The type has to take part, because an image and its masks share one object number and
    // generation.
    return qHashMulti(seed, ref.objectNumber(), ref.generation(), static_cast<int>(ref.type()));
}

PdfImageRef::PdfImageRef(int objectNumber, int generation, PdfImageType type)
    : m_num(objectNumber)
    , m_gen(generation)
    , m_type(type)
{ }

PdfImagePrivate::PdfImagePrivate() = default;
PdfImagePrivate::~PdfImagePrivate() = default;

QImage PdfImagePrivate::decodeMask(Stream *str) const
{
    QImage img(sourceWidth, sourceHeight, QImage::Format_Mono);
    if (img.isNull()) {
        return {};
    }
    img.fill(0);
    str->reset();
    // Rows are padded to whole bytes, so 10 pixels take 2. QImage aligns its rows differently,
    // which is why each one is filled through scanLine().
    const int rowBytes = std::max(1, (sourceWidth + 7) / 8);
    for (int y = 0; y < sourceHeight; ++y) {
        uchar *line = img.scanLine(y);
        for (int i = 0; i < rowBytes; ++i) {
            const int c = str->getChar();
            if (c == EOF) {
                str->close();
                // Data that ends early still gives an image; the remaining bytes keep the 0 filled
                // in above.
                return img;
            }
            // Each bit is inverted on the way, so 0xF0 is stored as 0x0F.
            line[i] = ~uchar(c);
        }
    }
    str->close();
    return img;
}

QImage PdfImagePrivate::decode(Stream *str, GfxImageColorMap *cmap) const
{
    // The product is taken in 64 bits because two large int sizes would overflow. 8192 by 8192 is
    // exactly the limit and still decoded.
    if (!str || sourceWidth <= 0 || sourceHeight <= 0 || qint64(sourceWidth) * sourceHeight > MaxDecodedPixels) {
        qCDebug(Tavimo::logCategory) << "PDF image not decoded, size" << sourceWidth << sourceHeight;
        return {};
    }
    // Must come before the colour map test, as a stencil mask has no map.
    if (format == QImage::Format_Mono) {
        return decodeMask(str);
    }
    if (!cmap || !cmap->isOk() || cmap->getNumPixelComps() <= 0 || cmap->getBits() <= 0) {
        return {};
    }

    const bool toGray = hints & PdfImage::ConvertToGrayscale;
    // The output may be grey while the member format still describes the source, so the branches
    // below test format and not the format of img.
    QImage img(sourceWidth, sourceHeight, toGray ? QImage::Format_Grayscale8 : format);
    if (img.isNull()) {
        return {};
    }
    img.fill(0xff);
    const int comps = cmap->getNumPixelComps();
    const int bits = cmap->getBits();
    // One component of at most 8 bits has few enough values to ask the colour map
    // about each once, instead of about every pixel.
    const bool grayTable = format == QImage::Format_Grayscale8 && comps == 1 && bits <= 8;
    std::array<uchar, 256> grayOf {};
    if (grayTable) {
        // With 4 bits this asks the colour map 16 times, however many pixels there are.
        for (int v = 0; v < (1 << bits); ++v) {
            const auto pixel = static_cast<unsigned char>(v);
            GfxGray gray;
            cmap->getGray(&pixel, &gray);
            // Soft masks are coverage; show covered as black like ink.
            grayOf[v] = imageRef.type() == PdfImageType::SMask ? toByte(gray) ^ 0xff : toByte(gray);
        }
    }
    // Unpacks samples to one byte per component, whatever their bit depth, so the values can index
    // grayOf and pixels lie comps bytes apart.
    ImageStream imgStream(str, sourceWidth, comps, bits);
    imgStream.reset();
    for (int y = 0; y < sourceHeight; ++y) {
        const unsigned char *line = imgStream.getLine();
        // Truncated data ends the loop, and the rows read so far are kept.
        if (!line) {
            break;
        }
        uchar *out = img.scanLine(y);
        if (grayTable) {
            std::transform(line, line + sourceWidth, out, [&grayOf](unsigned char v) { return grayOf[v]; });
            continue;
        }
        for (int x = 0; x < sourceWidth; ++x) {
            const unsigned char *pixel = line + x * comps;
            if (format == QImage::Format_RGB888) {
                GfxRGB rgb;
                cmap->getRGB(pixel, &rgb);
                // The first clearly coloured pixel gives up the whole image. With red 65536 and
                // green 40000 the difference is 25536, above the threshold of 18432.
                if ((hints & PdfImage::AbortOnColor)
                    && (std::abs(rgb.r - rgb.g) > ColorThreshold || std::abs(rgb.r - rgb.b) > ColorThreshold
                        || std::abs(rgb.g - rgb.b) > ColorThreshold)) {
                    imgStream.close();
                    return {};
                }
                if (toGray) {
                    // Green alone serves as the grey value, which is close enough where the
                    // channels hardly differ.
                    out[x] = toByte(rgb.g);
                } else {
                    out[3 * x] = toByte(rgb.r);
                    out[3 * x + 1] = toByte(rgb.g);
                    out[3 * x + 2] = toByte(rgb.b);
                }
            } else {
                GfxGray gray;
                cmap->getGray(pixel, &gray);
                // Soft masks are coverage; show covered as black like ink.
                out[x] = imageRef.type() == PdfImageType::SMask ? toByte(gray) ^ 0xff : toByte(gray);
            }
        }
    }
    imgStream.close();
    return img;
}

PdfImage::PdfImage()
    : d(new PdfImagePrivate)
{ }

PdfImage::PdfImage(PdfImagePrivate *dd)
    : d(dd)
{ }

PdfImage::PdfImage(const PdfImage &) = default;
PdfImage::PdfImage(PdfImage &&) noexcept = default;
PdfImage::~PdfImage() = default;
PdfImage &PdfImage::operator=(const PdfImage &) = default;
PdfImage &PdfImage::operator=(PdfImage &&) noexcept = default;

int PdfImage::width() const
{
    if (isVectorImage()) {
        return d->width;
    }
    // The unit square is mapped to the page, so an image scaled by 200 and 50 is 200 wide and 50
    // high whatever its pixel count. A rotated image gives its bounding box.
    return PopplerUtils::toInt(d->transform.mapRect(QRectF(0.0, -1.0, 1.0, 1.0)).width());
}

int PdfImage::height() const
{
    if (isVectorImage()) {
        return d->height;
    }
    return PopplerUtils::toInt(d->transform.mapRect(QRectF(0.0, -1.0, 1.0, 1.0)).height());
}

int PdfImage::sourceWidth() const
{
    return d->sourceWidth;
}

int PdfImage::sourceHeight() const
{
    return d->sourceHeight;
}

QTransform PdfImage::transform() const
{
    return d->transform;
}

PdfImageType PdfImage::type() const
{
    return d->imageRef.type();
}

bool PdfImage::hasObjectId() const
{
    return d->imageRef.objectNumber() >= 0;
}

PdfImageRef PdfImage::objectId() const
{
    return d->imageRef;
}

void PdfImage::setLoadingHints(LoadingHints hints)
{
    // Read only while decoding, so hints change nothing for an inline image, decoded during
    // rendering, or for one already in the cache.
    d->hints = hints;
}

QImage PdfImage::image() const
{
    if (!d->inlineImage.isNull()) {
        return d->inlineImage;
    }
    if (d->format == QImage::Format_Invalid) {
        return d->vectorPicture.renderToImage();
    }
    // Without a number or a loaded document behind its page there is nothing to fetch from.
    if (!hasObjectId() || !d->page || !d->page->document || !d->page->document->popplerDoc) {
        return {};
    }
    auto doc = d->page->document;
    const auto it = doc->imageCache.constFind(d->imageRef);
    if (it != doc->imageCache.constEnd()) {
        return it.value();
    }

    // Stays in scope until the return, so that it spans both the fetch and the decoding.
    PopplerGlobalParams guard;
    // For a mask this is the image it belongs to; the mask stream is then taken from its
    // dictionary.
    const Object obj = doc->popplerDoc->getXRef()->fetch(d->imageRef.objectNumber(), d->imageRef.generation());
    if (!obj.isStream()) {
        return {};
    }
    // Declared outside the switch because str may point to a stream it holds, which has to live
    // until decode() is done.
    Object entry;
    Stream *str = nullptr;
    switch (d->imageRef.type()) {
    case PdfImageType::Image:
        str = obj.getStream();
        break;
    case PdfImageType::Mask:
        entry = obj.streamGetDict()->lookup("Mask");
        if (entry.isStream()) {
            str = entry.getStream();
        } else if (obj.streamGetDict()->lookup("ImageMask").isBool()
            && obj.streamGetDict()->lookup("ImageMask").getBool()) {
            // A stencil mask drawn on its own is its own mask.
            str = obj.getStream();
        }
        break;
    case PdfImageType::SMask:
        entry = obj.streamGetDict()->lookup("SMask");
        if (entry.isStream()) {
            str = entry.getStream();
        }
        break;
    }
    if (!str) {
        return {};
    }

    const QImage img = d->decode(str, d->colorMap.get());
    // A null result is not cached, so an image given up because of AbortOnColor can be decoded
    // later with other hints.
    if (!img.isNull()) {
        doc->imageCache.insert(d->imageRef, img);
    }
    return img;
}

bool PdfImage::isVectorImage() const
{
    // An empty picture has no path elements, so the count also tells the two kinds of image apart.
    return d->vectorPicture.pathElementsCount() > 0;
}

int PdfImage::pathElementsCount() const
{
    return d->vectorPicture.pathElementsCount();
}

bool PdfImage::hasAspectRatioTransform() const
{
    // Vector pictures are excluded, since their two sizes may differ without any pixels to
    // stretch.
    return d->format != QImage::Format_Invalid && (d->width != d->sourceWidth || d->height != d->sourceHeight);
}

QImage PdfImage::applyAspectRatioTransform(const QImage &image) const
{
    // Fast scaling repeats pixels instead of blending them, so bar edges stay sharp.
    return image.scaled(d->width, d->height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
