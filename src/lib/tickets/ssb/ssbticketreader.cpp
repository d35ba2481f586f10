/*
 * Decides whether bytes are an SSB ticket and turns them into the ticket class of their version,
 * held in a QVariant. Input is tried as raw bytes first and as base64 only when that gives
 * nothing. The maybe functions stop at the size and version tests of the ticket classes, while
 * reading also needs the constructor to accept the data.
 */
#include "ssbticketreader.h"

#include "tickets/ssb/ssbv1ticket.h"
#include "tickets/ssb/ssbv2ticket.h"
#include "tickets/ssb/ssbv3ticket.h"

#include <algorithm>

using namespace Tavimo;

// Base64 of the largest ticket, 122 bytes, with room for padding and line breaks.
constexpr qsizetype MaximumBase64Size = 168;

static bool isVersion(const QByteArray &data)
{
    return SSBv1Ticket::maybeSSB(data) || SSBv2Ticket::maybeSSB(data) || SSBv3Ticket::maybeSSB(data);
}

static bool isBase64(const QByteArray &data)
{
    // 122 bytes take 164 characters, and longer input is refused before its characters are
    // scanned. Empty data passes here and fails the size tests after decoding.
    return data.size() <= MaximumBase64Size && std::all_of(data.begin(), data.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
            || c == '=';
    });
}

bool SSBTicketReader::maybeSSB(const QByteArray &data)
{
    return isVersion(data) || maybeBase64SSB(data);
}

bool SSBTicketReader::maybeBase64SSB(const QByteArray &data)
{
    return isBase64(data) && isVersion(QByteArray::fromBase64(data));
}

template<typename T>
static QVariant validTicket(const QByteArray &data)
{
    const T ticket(data);
    return ticket.isValid() ? QVariant::fromValue(ticket) : QVariant();
}

static QVariant readRaw(QByteArray data, int versionOverride)
{
    // The caller has to rule out empty data before this access.
    auto version = uint8_t(data[0]) >> 4;
    if (versionOverride > 0 && versionOverride != version) {
        // The constructors test the version nibble again, so it is rewritten in this copy:
        // override 3 turns 0x25 into 0x35.
        data[0] = char(((versionOverride & 0x0F) << 4) | (data[0] & 0x0F));
        version = versionOverride;
    }
    switch (version) {
    case 3:
        return validTicket<SSBv3Ticket>(data);
    case 2:
        return validTicket<SSBv2Ticket>(data);
    case 1:
        return validTicket<SSBv1Ticket>(data);
    }
    return {};
}

QVariant SSBTicketReader::read(const QByteArray &data, int versionOverride)
{
    if (data.isEmpty()) {
        return {};
    }
    // Without an override, a base64 ticket fails here: it begins with a letter from E to P, whose
    // upper nibble is 4 or 5.
    auto result = readRaw(data, versionOverride);
    if (result.isNull() && isBase64(data)) {
        const auto decoded = QByteArray::fromBase64(data);
        if (!decoded.isEmpty()) {
            result = readRaw(decoded, versionOverride);
        }
    }
    return result;
}
