#pragma once

// Writes bit fields most significant bit first, as ticket bit layouts and
// unaligned PER number them: bit 0 is the top bit of the first byte.

#include <QByteArray>
#include <QtGlobal>

namespace TestSupport {

class BitWriter
{
public:
    /** Appends the low @p bits bits of @p value, highest first. */
    BitWriter &write(quint64 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            writeBit((value >> i) & 1);
        }
        return *this;
    }
    BitWriter &writeBit(bool bit)
    {
        if (m_bits % 8 == 0) {
            m_data.push_back('\0');
        }
        if (bit) {
            m_data[m_data.size() - 1] = char(quint8(m_data.back()) | (0x80 >> (m_bits % 8)));
        }
        ++m_bits;
        return *this;
    }
    /** Puts the low @p bits bits of @p value at bit @p start, over what is
     *  there, growing the data with zero bits when needed. */
    BitWriter &writeAt(qint64 start, quint64 value, int bits)
    {
        while (m_bits < start + bits) {
            writeBit(false);
        }
        for (int i = 0; i < bits; ++i) {
            const auto pos = start + i;
            const auto mask = char(0x80 >> (pos % 8));
            auto &byte = m_data[pos / 8];
            byte = ((value >> (bits - 1 - i)) & 1) ? char(byte | mask) : char(byte & ~mask);
        }
        return *this;
    }
    /** Pads with zero bits to a whole number of @p bytes (at least). */
    BitWriter &padToBytes(qsizetype bytes)
    {
        while (m_bits % 8 != 0 || m_data.size() < bytes) {
            writeBit(false);
        }
        return *this;
    }

    // Unaligned PER building blocks.
    /** A whole number in the minimal width of its range. */
    BitWriter &writeConstrained(qint64 value, qint64 minimum, qint64 maximum)
    {
        const auto range = quint64(maximum) - quint64(minimum);
        int bits = 0;
        while (bits < 64 && (range >> bits) != 0) {
            ++bits;
        }
        return write(quint64(value) - quint64(minimum), bits);
    }
    /** A length determinant below 16384. */
    BitWriter &writeLength(qsizetype length) { return length < 128 ? write(length, 8) : write(0x8000 | length, 16); }
    /** An unconstrained INTEGER in the fewest two's-complement octets. */
    BitWriter &writeUnconstrained(qint64 value)
    {
        int octets = 1;
        while (octets < 8 && (value < -(qint64(1) << (8 * octets - 1)) || value >= (qint64(1) << (8 * octets - 1)))) {
            ++octets;
        }
        writeLength(octets);
        return write(quint64(value), 8 * octets);
    }
    BitWriter &writeIA5(const QByteArray &text)
    {
        writeLength(text.size());
        for (char c : text) {
            write(quint8(c), 7);
        }
        return *this;
    }
    BitWriter &writeOctets(const QByteArray &bytes)
    {
        writeLength(bytes.size());
        for (char c : bytes) {
            write(quint8(c), 8);
        }
        return *this;
    }

    qint64 bitCount() const { return m_bits; }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
    qint64 m_bits = 0;
};

} // namespace TestSupport
