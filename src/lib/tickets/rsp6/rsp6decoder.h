#pragma once

#include "tavimo_export.h"

#include <QByteArray>

namespace Tavimo {

/** RSP-6 tickets: the text printed in the barcode of British rail tickets. */
namespace Rsp6Decoder {
/** The ticket payload recovered from the Latin-1 bytes @p data of the barcode
 *  text; empty when the text is not an RSP-6 ticket or cannot be decoded. */
TAVIMO_EXPORT QByteArray decode(const QByteArray &data);
} // namespace Rsp6Decoder
} // namespace Tavimo
