/*
 * Reads bit ranges from borrowed bytes, numbering bits from the top of byte 0. Ranges of up to 56
 * bits come out of one 64-bit big-endian window, longer ones are joined from two reads, and byte
 * runs are copied or shifted across byte borders. Positions outside the data yield zeros, so a
 * caller has to compare with size() to notice an overrun.
 */
#include "uper/bitview.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace Tavimo;

BitView::BitView(const char *data, qsizetype size)
    : m_data(data)
    , m_size(data && size > 0 ? size : 0)
{ }

BitView::~BitView() = default;

qsizetype BitView::size() const
{
    return m_size * 8;
}

uint8_t BitView::at(qsizetype index) const
{
    if (index < 0 || index / 8 >= m_size) {
        return 0;
    }
    const auto byte = static_cast<uint8_t>(m_data[index / 8]);
    // Index 10 lies in byte 1, third bit from the top, hence a shift by 5.
    return (byte >> (7 - index % 8)) & 1;
}

quint64 BitView::bits(qsizetype offset, int count) const
{
    if (count <= 0) {
        return 0;
    }
    if (count > 56) {
        // wider than one 64-bit window at any bit position
        const int low = count - 32;
        // A count of 60 is read as 32 bits followed by 28.
        return (bits(offset, 32) << low) | bits(offset + 32, low);
    }
    if (offset < 0) {
        quint64 value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 1) | at(offset + i);
        }
        return value;
    }
    // the 8 bytes from the one holding the first bit, zeros past the end
    const auto first = offset / 8;
    quint64 window = 0;
    if (first + 8 <= m_size) {
        std::memcpy(&window, m_data + first, sizeof(window));
        window = qFromBigEndian(window);
    } else {
        for (qsizetype i = first; i < first + 8; ++i) {
            window = (window << 8) | (i < m_size ? static_cast<uint8_t>(m_data[i]) : 0);
        }
    }
    // The left shift drops the bits before the range, the right shift those after it. Offset 13
    // with count 3 loads from byte 1 and shifts left by 5, then right by 61. At most 7 skipped
    // bits plus 56 wanted ones fit the window.
    return (window << (offset % 8)) >> (64 - count);
}

QByteArray BitView::bytesAt(qsizetype offset, qsizetype count) const
{
    if (count <= 0) {
        return {};
    }
    QByteArray result(count, '\0');
    if (offset >= 0 && offset % 8 == 0) {
        const auto start = offset / 8;
        if (start < m_size) {
            const auto available = std::min<qsizetype>(count, m_size - start);
            std::memcpy(result.data(), m_data + start, available);
        }
        return result;
    }
    if (offset < 0) {
        for (qsizetype i = 0; i < count; ++i) {
            result[i] = static_cast<char>(bits(offset + 8 * i, 8));
        }
        return result;
    }
    // each output byte joins the tail of one input byte and the head of the next
    const auto start = offset / 8;
    const unsigned shift = offset % 8;
    if (start >= m_size) {
        return result;
    }
    const auto *in = reinterpret_cast<const uint8_t *>(m_data) + start;
    auto *out = reinterpret_cast<uint8_t *>(result.data());
    const auto available = m_size - start; // input bytes from the first one on
    const auto whole = std::min<qsizetype>(count, available - 1); // outputs with both input bytes present
    for (qsizetype i = 0; i < whole; ++i) {
        // The shift is 1 to 7 here, as whole-byte offsets were handled above.
        out[i] = static_cast<uint8_t>((in[i] << shift) | (in[i + 1] >> (8 - shift)));
    }
    if (whole < count) {
        // The last input byte has no successor, so zeros fill its low end; later outputs keep
        // their initial zero.
        out[whole] = static_cast<uint8_t>(in[whole] << shift);
    }
    return result;
}
