#pragma once

#include "engine/logging.h"
#include "uper/fcb/fcbdecode_p.h"

// clang-format off
/** The decoding of the top-level ticket data of one FCB version; the same in every version. */
#define FCB_TICKET_DATA(Version)                                                                                       \
    FCB_DECODE(UicRailTicketData, Version, true)                                                                       \
                                                                                                                       \
    UicRailTicketData::UicRailTicketData() = default;                                                                  \
                                                                                                                       \
    UicRailTicketData::UicRailTicketData(const QByteArray &data)                                                       \
    {                                                                                                                  \
        decodeInput(QVariant(data), data.constData(), data.size());                                                    \
    }                                                                                                                  \
                                                                                                                       \
    void UicRailTicketData::decodeInput(const QVariant &input, const char *data, qsizetype size)                       \
    {                                                                                                                  \
        /* an empty record holds no ticket, though all its bits would read as zeros */                                 \
        if (!data || size <= 0) {                                                                                      \
            qCWarning(Tavimo::logCategory) << "Empty FCB ticket data.";                                                \
            return;                                                                                                    \
        }                                                                                                              \
        Tavimo::UPERDecoder decoder(Tavimo::BitView(data, size));                                                      \
        decode(decoder);                                                                                               \
        decoder.checkEnd();                                                                                            \
        if (decoder.hasError()) {                                                                                      \
            qCWarning(Tavimo::logCategory).noquote() << decoder.errorMessage();                                        \
            return;                                                                                                    \
        }                                                                                                              \
        m_input = input;                                                                                               \
    }                                                                                                                  \
                                                                                                                       \
    bool UicRailTicketData::isValid() const                                                                            \
    {                                                                                                                  \
        return !m_input.isNull();                                                                                      \
    }
// clang-format on
