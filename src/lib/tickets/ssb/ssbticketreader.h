#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QVariant>

namespace Tavimo {

/** Recognises ERA SSB data, raw or in base64, and reads it in its version. */
namespace SSBTicketReader {
/** True when @p data, or its base64 decoding, has the size and version of an SSB ticket. */
TAVIMO_EXPORT bool maybeSSB(const QByteArray &data);
/** True when @p data is base64 whose decoding has the size and version of an SSB ticket. */
TAVIMO_EXPORT bool maybeBase64SSB(const QByteArray &data);
/** An SSBv1Ticket, SSBv2Ticket or SSBv3Ticket, or a null variant. A positive
 *  @p versionOverride reads the data as that version whatever its first byte says. */
TAVIMO_EXPORT QVariant read(const QByteArray &data, int versionOverride = 0);
} // namespace SSBTicketReader
} // namespace Tavimo
