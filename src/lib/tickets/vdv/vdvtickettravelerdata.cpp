/*
 * Turns four packed decimal bytes into a birth date: 0x19 0x85 0x07 0x04 gives 4 July 1985, and a
 * nibble above 9 gives a null date.
 */
#include "tickets/vdv/vdvtickettravelerdata.h"

using namespace Tavimo;

namespace {
// two binary-coded decimal digits; -1 for a nibble above 9
int bcd(uint8_t b)
{
    return (b >> 4) > 9 || (b & 0x0F) > 9 ? -1 : (b >> 4) * 10 + (b & 0x0F);
}
} // namespace

QDate VdvTicketTravelerData::birthDate() const
{
    const auto c = bcd(bytes()[1]), y = bcd(bytes()[2]), m = bcd(bytes()[3]), d = bcd(bytes()[4]);
    if (c < 0 || y < 0 || m < 0 || d < 0) {
        return {};
    }
    return QDate(c * 100 + y, m, d);
}
