/*
 * Reads decimal numbers and UTF-8 text from a byte array or from the content of a record. The
 * public readers check the range first, and a range that does not fit is logged and yields 0 or a
 * null string. A caller cannot tell that 0 from a recorded zero.
 */
#include "uic9183utils.h"

#include "engine/logging.h"
#include "uic9183block.h"

#include <cstring>

using namespace Tavimo;

namespace {

bool checkRange(qsizetype size, int offset, int length)
{
    // The end may equal the size, and the sum is taken in 64 bits so that it cannot overflow. A
    // length of 0 is refused too.
    if (size <= 0 || offset < 0 || length <= 0 || qint64(offset) + qint64(length) > qint64(size)) {
        qCWarning(Tavimo::logCategory) << "Invalid UIC 918.3 read" << offset << length << size;
        return false;
    }
    return true;
}

int readNumber(const char *data, int length)
{
    // Unsigned so that long or non-digit fields wrap instead of overflowing.
    quint32 value = 0;
    for (int i = 0; i < length; ++i) {
        // For 42 the value goes from 4 to 4 * 10 + 2. A space counts as -16, so a space followed
        // by 5 gives -155.
        value = value * 10u + quint32(quint8(data[i])) - 48u;
    }
    return int(value);
}

QString readText(const char *data, int length)
{
    // Text stops at the first zero byte, so padding behind it is dropped.
    const auto *end = static_cast<const char *>(std::memchr(data, 0, size_t(length)));
    return QString::fromUtf8(data, end ? end - data : length);
}

} // namespace

int Uic9183Utils::readAsciiEncodedNumber(const QByteArray &data, int offset, int length)
{
    if (!checkRange(data.size(), offset, length)) {
        return 0;
    }
    return readNumber(data.constData() + offset, length);
}

int Uic9183Utils::readAsciiEncodedNumber(const Uic9183Block &block, int offset, int length)
{
    if (!checkRange(block.contentSize(), offset, length)) {
        return 0;
    }
    return readNumber(block.content() + offset, length);
}

QString Uic9183Utils::readUtf8String(const QByteArray &data, int offset, int length)
{
    if (length == 0) {
        return {};
    }
    if (!checkRange(data.size(), offset, length)) {
        return {};
    }
    return readText(data.constData() + offset, length);
}

QString Uic9183Utils::readUtf8String(const Uic9183Block &block, int offset, int length)
{
    // An empty text is ordinary input, and checkRange() would log it as an invalid read.
    if (length == 0) {
        return {};
    }
    if (!checkRange(block.contentSize(), offset, length)) {
        return {};
    }
    return readText(block.content() + offset, length);
}
