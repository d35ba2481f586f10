#pragma once

#include "tavimo_export.h"

#include <QFlags>
#include <QHash>
#include <QVariant>

#include <vector>

class QImage;

namespace Tavimo {

/** Finds and decodes ticket barcodes in images, remembering per image what was
 *  found and what was searched for in vain. */
class TAVIMO_EXPORT BarcodeDecoder
{
public:
    BarcodeDecoder();
    ~BarcodeDecoder();
    BarcodeDecoder(const BarcodeDecoder &) = delete;
    BarcodeDecoder &operator=(const BarcodeDecoder &) = delete;

    enum BarcodeType
    {
        Aztec = 0x01,
        QRCode = 0x02,
        PDF417 = 0x04,
        DataMatrix = 0x08,
        Code39 = 0x10,
        Code93 = 0x20,
        Code128 = 0x40,
        /** Not a type: the image is a photo or a scanned page rather than a cut-out barcode. */
        AnyImage = 0x80,
        Any2D = Aztec | QRCode | PDF417 | DataMatrix,
        Any1D = Code39 | Code93 | Code128,
        AnyBarcode = Any1D | Any2D,
    };
    Q_DECLARE_FLAGS(BarcodeTypes, BarcodeType)

    /** One decoded barcode, or what was searched for in vain. */
    class TAVIMO_EXPORT Result
    {
    public:
        enum ContentType
        {
            None = 0,
            ByteArray = 1,
            String = 2,
            Any = ByteArray | String,
        };

        /** Bit flags of ContentType. */
        int contentType = None;
        /** A QByteArray when readable as bytes, else a QString. */
        QVariant content;
        BarcodeTypes foundTypes;
        BarcodeTypes triedTypes;

        QByteArray toByteArray() const;
        QString toString() const;
    };

    /** One barcode of one of @p types in @p image. */
    Result decode(const QImage &image, BarcodeTypes types) const;
    /** Every barcode of @p types in @p image; skip results without content. */
    std::vector<Result> decodeMulti(const QImage &image, BarcodeTypes types) const;
    QByteArray decodeBinary(const QImage &image, BarcodeTypes types) const;
    QString decodeString(const QImage &image, BarcodeTypes types) const;

    void clearCache();

    /** The subset of @p types an image of this size could hold; 0 for none. */
    static BarcodeTypes isPlausibleSize(int width, int height, BarcodeTypes types);
    /** The subset of @p types an image of this shape could hold; 0 for none. */
    static BarcodeTypes isPlausibleAspectRatio(int width, int height, BarcodeTypes types);
    /** Both tests together. */
    static BarcodeTypes maybeBarcode(int width, int height, BarcodeTypes types);

private:
    void decodeIfNeeded(const QImage &image, BarcodeTypes types, Result &entry) const;
    void decodeMultiIfNeeded(const QImage &image, BarcodeTypes types, std::vector<Result> &entries) const;

    // By QImage::cacheKey(); copies of one image share their key.
    mutable QHash<qint64, std::vector<Result>> m_cache;
};
} // namespace Tavimo

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavimo::BarcodeDecoder::BarcodeTypes)
