#pragma once

#include "tavimo_export.h"

#include <QDateTime>

#include <cstdint>

namespace Tavimo {
/** The packed 32-bit VDV date-time at @p data (4 bytes, big-endian) as local time;
 *  invalid for impossible dates or times. */
TAVIMO_EXPORT QDateTime vdvDateTime(const uint8_t *data);
} // namespace Tavimo
