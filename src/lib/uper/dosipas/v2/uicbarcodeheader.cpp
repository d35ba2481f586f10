/*
 * Decodes a version 2 barcode header and stores the input bytes only on success. Those bytes are
 * what marks the header valid, while members read before a failure keep their values.
 */
#include "uper/dosipas/v2/uicbarcodeheader.h"
#include "uper/dosipas/dosipasdecode_p.h"
#include "uper/dosipas/dosipasheader_p.h"

using namespace Tavimo::Dosipas::v2;

DOSIPAS_DECODE(UicBarcodeHeader, V2)

UicBarcodeHeader::UicBarcodeHeader() = default;

UicBarcodeHeader::UicBarcodeHeader(const QByteArray &data)
{
    if (Tavimo::Dosipas::decodeHeader(*this, data, "U2")) {
        m_rawData = data;
    }
}

bool UicBarcodeHeader::isValid() const
{
    return !m_rawData.isEmpty();
}

QByteArray UicBarcodeHeader::rawData() const
{
    return m_rawData;
}
