#include "uper/fcb/v2/uicrailticketdata.h"
#include "uper/fcb/fcbdecode_p.h"

#include "engine/logging.h"

using namespace Tavimo;
using namespace Tavimo::Fcb::v2;

FCB_DECODE(UicRailTicketData, V2, true)

UicRailTicketData::UicRailTicketData() = default;

UicRailTicketData::UicRailTicketData(const QByteArray &data)
{
    decodeInput(QVariant(data), data.constData(), data.size());
}

void UicRailTicketData::decodeInput(const QVariant &input, const char *data, qsizetype size)
{
    // an empty record holds no ticket, though all its bits would read as zeros
    if (!data || size <= 0) {
        qCWarning(logCategory) << "Empty FCB ticket data.";
        return;
    }
    UPERDecoder decoder(BitView(data, size));
    decode(decoder);
    decoder.checkEnd();
    if (decoder.hasError()) {
        qCWarning(logCategory).noquote() << decoder.errorMessage();
        return;
    }
    m_input = input;
}

bool UicRailTicketData::isValid() const
{
    return !m_input.isNull();
}
