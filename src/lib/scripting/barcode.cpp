/*
 * Offers barcode decoding to scripts. Each script function names a barcode type and goes through
 * decode(), which takes only PDF images and returns an empty result for anything else. A decoder
 * has to be set first; until then every call comes back empty.
 */
#include "scripting/barcode.h"
#include "formats/pdfbarcodeutil.h"
#include "formats/pdfimage.h"

#include <QImage>
#include <QJSEngine>

using namespace Tavimo;
using namespace Tavimo::JsApi;

Barcode::Barcode(QJSEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{ }

Barcode::~Barcode() = default;

void Barcode::setDecoder(const BarcodeDecoder *decoder)
{
    m_decoder = decoder;
}

BarcodeDecoder::Result Barcode::decode(const QVariant &img, BarcodeDecoder::BarcodeTypes types, bool preFilter) const
{
    if (!m_decoder || img.metaType() != QMetaType::fromType<PdfImage>()) {
        return {};
    }
    const auto image = img.value<PdfImage>();
    // This check on the image spares the decoder pictures that cannot be a barcode of the wanted
    // types.
    if (preFilter && !PdfBarcodeUtil::maybeBarcode(image, types)) {
        return {};
    }
    return m_decoder->decode(image.image(), types);
}

QString Barcode::decodePdf417(const QVariant &img) const
{
    return decode(img, BarcodeDecoder::PDF417, true).toString();
}

QString Barcode::decodeAztec(const QVariant &img) const
{
    return decode(img, BarcodeDecoder::Aztec, true).toString();
}

QJSValue Barcode::decodeAztecBinary(const QVariant &img) const
{
    const auto content = decode(img, BarcodeDecoder::Aztec, true).toByteArray();
    // A failed decode gives the script undefined instead of an empty byte array, so it can simply
    // test for a value.
    if (content.isEmpty()) {
        return QJSValue();
    }
    return m_engine->toScriptValue(content);
}

QString Barcode::decodeQR(const QVariant &img) const
{
    return decode(img, BarcodeDecoder::QRCode, true).toString();
}

QString Barcode::decodeDataMatrix(const QVariant &img) const
{
    return decode(img, BarcodeDecoder::DataMatrix, true).toString();
}

QString Barcode::decodeAnyBarcode(const QVariant &img) const
{
    // 0xFF: every type, and the image may also be a photo rather than a cut-out code.
    return decode(img, BarcodeDecoder::BarcodeTypes(0xFF), false).toString();
}
