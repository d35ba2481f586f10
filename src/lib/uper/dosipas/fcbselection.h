#pragma once

#include "tavimo_export.h"
#include "uper/fcb/uicrailticketdata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <optional>

namespace Tavimo {
namespace Fcb {

/** The FCB ticket data of the version that @p dataFormat names exactly ("FCB1"
 *  version 1.3, "FCB2" version 2, "FCB3" version 3); empty for any other format
 *  or data that does not decode. */
TAVIMO_EXPORT std::optional<UicRailTicketData> decodeTicketData(QByteArrayView dataFormat, const QByteArray &data);
/** The same, as a variant holding the version's own ticket data gadget, or a null variant. */
TAVIMO_EXPORT QVariant decodeTicketDataAsVariant(QByteArrayView dataFormat, const QByteArray &data);

} // namespace Fcb
} // namespace Tavimo
