/*
 * Reads one length-prefixed record out of a shared payload: 6 id bytes, 2 version digits and 4
 * size digits, then the content. The constructor does all the checking and fills its data only
 * when the whole record fits, so an empty byte array is the mark of a null block that the other
 * methods test. Walking a payload means starting at offset 0 and calling nextBlock() until a null
 * block comes back.
 */
#include "uic9183block.h"

#include "uic9183utils.h"

#include <cstring>

using namespace Tavimo;

namespace {
constexpr int HeaderSize = 12;
constexpr int SizeOffset = 8;
constexpr int SizeLength = 4;

bool isDigits(const char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        if (data[i] < '0' || data[i] > '9') {
            return false;
        }
    }
    return true;
}
} // namespace

Uic9183Block::Uic9183Block() = default;

Uic9183Block::Uic9183Block(const QByteArray &data, int offset)
    : m_offset(offset)
{
    // A negative offset would read before the payload.
    if (offset < 0 || data.size() < qint64(offset) + HeaderSize) {
        return;
    }
    const char *sizeField = data.constData() + offset + SizeOffset;
    if (!isDigits(sizeField, SizeLength)) {
        return;
    }
    // The size counts the header too, so "0053" means 41 content bytes, while "0011" is rejected
    // below; a size under 12 would also let a walk over the records stall.
    const int size = Uic9183Utils::readAsciiEncodedNumber(data, offset + SizeOffset, SizeLength);
    if (size < HeaderSize || qint64(offset) + size > data.size()) {
        return;
    }
    m_data = data;
    m_size = size;
}

Uic9183Block::Uic9183Block(const Uic9183Block &) = default;
Uic9183Block::Uic9183Block(Uic9183Block &&) noexcept = default;
Uic9183Block::~Uic9183Block() = default;
Uic9183Block &Uic9183Block::operator=(const Uic9183Block &) = default;
Uic9183Block &Uic9183Block::operator=(Uic9183Block &&) noexcept = default;

const char *Uic9183Block::name() const
{
    return isNull() ? nullptr : m_data.constData() + m_offset;
}

bool Uic9183Block::isA(const char *id) const
{
    // An id shorter than 6 characters does not work as a prefix: its NUL is compared with the
    // record's own byte.
    return !isNull() && id && std::strncmp(name(), id, 6) == 0;
}

int Uic9183Block::version() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_data, m_offset + 6, 2);
}

int Uic9183Block::size() const
{
    // a null block reads from no data, with the warning every such read gives
    return isNull() ? Uic9183Utils::readAsciiEncodedNumber(m_data, m_offset + SizeOffset, SizeLength) : m_size;
}

QString Uic9183Block::contentText() const
{
    return Uic9183Utils::readUtf8String(*this, 0, contentSize());
}

Uic9183Block Uic9183Block::nextBlock() const
{
    if (isNull()) {
        return {};
    }
    // Behind the last record the offset equals the data size, so the constructor finds no room for
    // a header and returns a null block.
    return Uic9183Block(m_data, m_offset + size());
}

bool Uic9183Block::operator==(const Uic9183Block &other) const
{
    if (isNull() || other.isNull()) {
        return isNull() == other.isNull();
    }
    return m_size == other.m_size && std::memcmp(name(), other.name(), size_t(m_size)) == 0;
}
