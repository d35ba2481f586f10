/*
 * Reads BER elements in place as views into a shared byte array, each bounded by an offset and an
 * end. The constructor validates type, length and content against that end and turns a failing
 * view into an invalid one, so the unchecked size helpers may be used freely afterwards. Children
 * get the parent's content as their bounds and siblings keep the current end, so a walk with first
 * and next cannot leave the enclosing element. writeSize is the separate encoding side for
 * lengths.
 */
#include "tickets/vdv/berelement.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

using namespace Tavimo;
using namespace Tavimo::BER;

namespace {
constexpr uint8_t HighTagNumberForm = 0x1F;
constexpr uint8_t IndefiniteLength = 0x80;
constexpr int MaxTypeSize = 3;
// Counts the leading length byte too, so at most two size bytes follow and a definite length
// reaches 65535.
constexpr int MaxLengthSize = 3;
} // namespace

Element::Element() = default;

Element::Element(const QByteArray &data, int offset, int size)
    : m_data(data)
    , m_offset(offset)
{
    // offsets are int; a larger array is only readable up to there
    const qint64 available = std::min<qint64>(data.size(), std::numeric_limits<int>::max());
    // A negative size means up to the end of the data, while 0 means an empty view, which is then
    // invalid.
    m_end = int(size < 0 ? available : std::min<qint64>(available, qint64(offset) + size));
    if (!checkValid()) {
        m_data.clear();
        m_offset = -1;
        m_end = -1;
    }
}

// The order of the tests matters: the type size locates the length byte, and the length field must
// be known to fit before contentSizeUnchecked reads it.
bool Element::checkValid() const
{
    if (m_offset < 0 || m_end < 1 || qint64(m_offset) + 2 > m_end) {
        return false;
    }
    const auto ts = typeSizeUnchecked();
    if (ts < 1 || ts > MaxTypeSize || m_offset + ts >= m_end) {
        return false;
    }
    const auto lengthByte = uint8_t(m_data[m_offset + ts]);
    const int ls = lengthByte <= IndefiniteLength ? 1 : (lengthByte & 0x7F) + 1;
    if (ls > MaxLengthSize || m_offset + ts + ls > m_end) {
        return false;
    }
    const auto cs = contentSizeUnchecked();
    return cs >= 0 && qint64(m_offset) + ts + ls + cs <= m_end;
}

bool Element::isValid() const
{
    return m_offset >= 0;
}

int Element::typeSizeUnchecked() const
{
    const auto *d = reinterpret_cast<const uint8_t *>(m_data.constData());
    if ((d[m_offset] & HighTagNumberForm) != HighTagNumberForm) {
        return 1;
    }
    // Further type bytes continue while their top bit is set. The bytes 7F 21 give a size of 2; a
    // type still unfinished at the end of the view gives 0, which checkValid rejects.
    for (int i = m_offset + 1; i < m_end; ++i) {
        if ((d[i] & 0x80) == 0) {
            return i - m_offset + 1;
        }
    }
    return 0;
}

int Element::contentSizeUnchecked() const
{
    const auto *d = reinterpret_cast<const uint8_t *>(m_data.constData());
    const auto ts = typeSizeUnchecked();
    const auto lengthByte = d[m_offset + ts];
    if (lengthByte < IndefiniteLength) {
        return lengthByte;
    }
    const int start = m_offset + ts + 1;
    if (lengthByte == IndefiniteLength) {
        // the end-of-contents pair has to lie inside the view as a whole
        for (int i = start; i + 1 < m_end; ++i) {
            if (d[i] == 0 && d[i + 1] == 0) {
                return i - start;
            }
        }
        return -1;
    }
    int size = 0;
    for (int i = 0; i < (lengthByte & 0x7F); ++i) {
        // The bytes 82 01 00 give 256. checkValid has limited the size bytes to two, so the shift
        // cannot overflow.
        size = (size << 8) | d[start + i];
    }
    return size;
}

int Element::typeSize() const
{
    return isValid() ? typeSizeUnchecked() : 0;
}

uint32_t Element::type() const
{
    const auto ts = typeSize();
    uint32_t t = 0;
    for (int i = 0; i < ts; ++i) {
        // All type bytes are kept, tag class bits included, so 7F 21 becomes 0x7F21; three bytes
        // at most fit easily.
        t = (t << 8) | uint8_t(m_data[m_offset + i]);
    }
    return t;
}

int Element::lengthSize() const
{
    if (!isValid()) {
        return 0;
    }
    const auto lengthByte = uint8_t(m_data[m_offset + typeSizeUnchecked()]);
    return lengthByte <= IndefiniteLength ? 1 : (lengthByte & 0x7F) + 1;
}

int Element::contentSize() const
{
    return isValid() ? contentSizeUnchecked() : 0;
}

int Element::size() const
{
    if (!isValid()) {
        return 0;
    }
    // contentSize leaves out the end-of-contents pair, so it is added here: 30 80 04 01 AA 00 00
    // has size 1 + 1 + 3 + 2 = 7.
    const auto indefinite = uint8_t(m_data[m_offset + typeSizeUnchecked()]) == IndefiniteLength;
    return typeSize() + lengthSize() + contentSize() + (indefinite ? 2 : 0);
}

int Element::contentOffset() const
{
    return isValid() ? m_offset + typeSize() + lengthSize() : -1;
}

const char *Element::contentData() const
{
    return isValid() ? m_data.constData() + contentOffset() : nullptr;
}

const char *Element::rawData() const
{
    return isValid() ? m_data.constData() + m_offset : nullptr;
}

Element Element::first() const
{
    if (!isValid()) {
        return {};
    }
    return Element(m_data, contentOffset(), contentSize());
}

Element Element::next() const
{
    if (!isValid()) {
        return {};
    }
    const auto p = m_offset + size();
    if (p >= m_end) {
        return {};
    }
    return Element(m_data, p, m_end - p);
}

Element Element::find(uint32_t type) const
{
    // Looks at direct children only and returns the first match.
    for (auto e = first(); e.isValid(); e = e.next()) {
        if (e.type() == type) {
            return e;
        }
    }
    return {};
}

void Element::writeSize(QIODevice *out, int size)
{
    const auto value = uint32_t(size);
    if (value < 128) {
        out->putChar(char(value));
        return;
    }
    int n = 1;
    // Finds the fewest bytes that hold the value, so 300 is written as 82 01 2C. Stopping at 4
    // also avoids a shift by 32, which is undefined for this type.
    while (n < 4 && (value >> (8 * n)) != 0) {
        ++n;
    }
    out->putChar(char(0x80 | n));
    for (int i = n - 1; i >= 0; --i) {
        out->putChar(char((value >> (8 * i)) & 0xFF));
    }
}
