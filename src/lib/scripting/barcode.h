#pragma once

#include "formats/barcodedecoder.h"
#include "tavimo_export.h"

#include <QJSValue>
#include <QObject>
#include <QVariant>

class QJSEngine;

namespace Tavimo {
namespace JsApi {

/** The script object "Barcode": decodes barcodes in images of PDF files.
 *  Every method takes a PdfImage; anything else gives an empty result. */
class TAVIMO_EXPORT Barcode : public QObject
{
    Q_OBJECT
public:
    /** Serves @p engine, which becomes its parent. */
    explicit Barcode(QJSEngine *engine);
    ~Barcode() override;

    Q_INVOKABLE QString decodePdf417(const QVariant &img) const;
    Q_INVOKABLE QString decodeAztec(const QVariant &img) const;
    /** The binary content, or undefined. */
    Q_INVOKABLE QJSValue decodeAztecBinary(const QVariant &img) const;
    Q_INVOKABLE QString decodeQR(const QVariant &img) const;
    Q_INVOKABLE QString decodeDataMatrix(const QVariant &img) const;
    /** Every barcode type, also in images whose size or shape is unusual for one. */
    Q_INVOKABLE QString decodeAnyBarcode(const QVariant &img) const;

    /** Not owned; may be null. */
    void setDecoder(const BarcodeDecoder *decoder);

private:
    BarcodeDecoder::Result decode(const QVariant &img, BarcodeDecoder::BarcodeTypes types, bool preFilter) const;

    QJSEngine *m_engine;
    const BarcodeDecoder *m_decoder = nullptr;
};
} // namespace JsApi
} // namespace Tavimo
