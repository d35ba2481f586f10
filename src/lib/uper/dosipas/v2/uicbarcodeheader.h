#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/dosipas/v2/level2datatype.h"

#include <QByteArray>
#include <QList>

namespace Tavimo {
namespace Dosipas {
namespace v2 {

/** A barcode header of format "U2". Signatures and keys are kept as bytes;
 *  nothing here checks them. */
class TAVIMO_EXPORT UicBarcodeHeader
{
    Q_GADGET
    DOSIPAS_PROPERTIES(UicBarcodeHeader, V2)
    Q_PROPERTY(QByteArray rawData READ rawData)
    DOSIPAS_MEMBERS(UicBarcodeHeader, V2, 1)

    UicBarcodeHeader();
    /** Decodes @p data; it is kept as the raw data of a valid header. */
    explicit UicBarcodeHeader(const QByteArray &data);

    /** True when the data decoded without error and has the format "U2". */
    bool isValid() const;
    /** The input bytes of a valid header, else empty. */
    QByteArray rawData() const;

private:
    QByteArray m_rawData;
};

} // namespace v2
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v2::UicBarcodeHeader)
