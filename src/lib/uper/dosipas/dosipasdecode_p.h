#pragma once

// Decoding of the barcode header member lists, with the readers of the FCB
// lists plus the object identifiers only the header has.

#include "uper/dosipas/dosipasgadget.h"
#include "uper/fcb/fcbdecode_p.h"

namespace Tavimo::Dosipas::Fields {

struct Oid
{
};

inline void readField(UPERDecoder &d, QByteArray &m, Oid)
{
    // the reader leaves an identifier longer than the data unread, which would
    // misplace every later member: reject the value instead
    auto probe = d;
    const auto length = probe.readLengthDeterminant();
    if (probe.remainingBits() < 0 || static_cast<quint64>(probe.remainingBits()) / 8 < static_cast<quint64>(length)) {
        d.setError("Data ends before the value.");
    }
    m = d.readObjectIdentifier();
}

} // namespace Tavimo::Dosipas::Fields

// clang-format off
/** The decode() of a gadget; none of the header types carries an extension marker. */
#define DOSIPAS_DECODE(Class, Version)                                                                                 \
    void Class::decode(Tavimo::UPERDecoder &decoder)                                                                   \
    {                                                                                                                  \
        using namespace Tavimo::Fcb::Fields;                                                                           \
        using namespace Tavimo::Dosipas::Fields;                                                                       \
        presence = decoder.readBitset<BitCount>();                                                                     \
        DOSIPAS_LIST_##Class(FCB_READ, DOSIPAS_SELECT_##Version)                                                       \
    }
// clang-format on
