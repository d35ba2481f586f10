/*
 * Unpacks a calendar date and a time of day from one 32-bit number, the year in the highest bits.
 */
#include "tickets/vdv/vdvdatetime.h"

QDateTime Tavimo::vdvDateTime(const uint8_t *data)
{
    const uint32_t v = (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
    const QDate date(int(v >> 25) + 1990, int((v >> 21) & 0x0F), int((v >> 16) & 0x1F));
    // Seconds are stored halved: 29 gives 58, while 30 gives 60, which QTime rejects.
    const QTime time(int((v >> 11) & 0x1F), int((v >> 5) & 0x3F), int(v & 0x1F) * 2);
    // QDateTime would take an impossible time as midnight
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    return QDateTime(date, time);
}
