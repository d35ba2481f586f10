/*
 * Reads numbers and six-bit characters at arbitrary bit positions of a byte array, and turns day
 * numbers into dates. Bit 0 is the most significant bit of the first byte. Numbers and characters
 * both go through readBits(), and isInside() guards the access, so a read past the end logs a
 * warning and gives 0 or a shortened string. The alphabet passed to readCharacters() decides which
 * character a six-bit value stands for.
 */
#include "ssbticketbase.h"

#include <QDebug>

#include <algorithm>

using namespace Tavimo;

SSBTicketBase::SSBTicketBase(const QByteArray &data)
    : m_data(data)
{ }

static bool isInside(qint64 start, qint64 length, qint64 byteCount)
{
    return start >= 0 && length >= 1 && length <= 63 && start + length <= byteCount * 8;
}

quint64 SSBTicketBase::readNumber(int start, int length) const
{
    return readBits(start, length);
}

quint64 SSBTicketBase::readBits(qint64 start, qint64 length) const
{
    if (!isInside(start, length, m_data.size())) {
        qWarning() << "invalid SSB read:" << start << length;
        return 0;
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(m_data.constData());
    const qint64 end = start + length;
    quint64 result = 0;
    // A field of up to 63 bits spans at most 9 bytes; take each byte's share of it.
    for (qint64 byte = start / 8; byte * 8 < end; ++byte) {
        // For start 6 and length 6, byte 0 gives its last 2 bits (shift 0) and byte 1 its first 4
        // (shift 4), joined as 2 + 4 bits.
        const qint64 first = std::max<qint64>(start, byte * 8);
        const qint64 last = std::min<qint64>(end, byte * 8 + 8);
        const int bits = int(last - first);
        const int shift = int(byte * 8 + 8 - last);
        result = (result << bits) | ((bytes[byte] >> shift) & ((1u << bits) - 1));
    }
    return result;
}

static QChar alphanumeric(quint64 value)
{
    if (value < 10) {
        return QLatin1Char(char('0' + value));
    }
    if (value < 36) {
        return QLatin1Char(char('A' + value - 10));
    }
    if (value == 63) {
        return QChar(0xC4); // Ä
    }
    // The values 36 to 62 have no character; the null returned here makes readCharacters() leave
    // them out.
    return {};
}

QString SSBTicketBase::readString(int start, int count) const
{
    return readCharacters(start, count, alphanumeric);
}

QString SSBTicketBase::readCharacters(int start, int count, QChar (*alphabet)(quint64)) const
{
    QString result;
    for (qint64 i = 0; i < count; ++i) {
        // i is 64 bits wide, so the bit position cannot overflow int for a large count.
        const qint64 bit = start + 6 * i;
        if (!isInside(bit, 6, m_data.size())) {
            // Past the end every further character fails too: one warning is enough.
            qWarning() << "invalid SSB read:" << bit << 6;
            break;
        }
        const auto c = alphabet(readBits(bit, 6));
        // Skipped values shorten the result, so an index in the string need not match the
        // character's index in the data.
        if (!c.isNull()) {
            result.push_back(c);
        }
    }
    return result;
}

QDate SSBTicketBase::dayNumberToDate(int day, const QDateTime &context)
{
    if (day < 1 || day > 366) {
        return {};
    }
    const auto contextDate = context.date();
    const auto date = QDate(contextDate.year(), 1, 1).addDays(day - 1);
    // Day 5 in a context of 20 December 2023 has passed and becomes 5 January 2024; the context's
    // own day stays in its year. Counting again from 1 January lets the new year's leap day be
    // taken into account.
    if (date < contextDate) {
        return QDate(contextDate.year() + 1, 1, 1).addDays(day - 1);
    }
    return date;
}
