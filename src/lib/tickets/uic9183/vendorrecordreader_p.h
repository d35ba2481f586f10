#pragma once

// Checked readers for the vendor records' fields that Uic9183Utils does not
// cover: digit tests of length fields and big-endian binary numbers.

#include "engine/logging.h"
#include "tickets/uic9183/uic9183block.h"

#include <QtGlobal>

namespace Tavimo::VendorRecordReader {

/** Whether @p length content bytes at @p offset exist and are all ASCII digits. */
inline bool isDigits(const Uic9183Block &block, int offset, int length)
{
    if (offset < 0 || length <= 0 || qint64(offset) + length > block.contentSize()) {
        return false;
    }
    const char *data = block.content() + offset;
    for (int i = 0; i < length; ++i) {
        if (data[i] < '0' || data[i] > '9') {
            return false;
        }
    }
    return true;
}

/** Whether @p length content bytes at @p offset exist. */
inline bool fits(const Uic9183Block &block, qint64 offset, qint64 length)
{
    return offset >= 0 && length >= 0 && offset + length <= block.contentSize();
}

/** The unsigned big-endian number of @p length (at most 4) content bytes at
 *  @p offset; 0 and the usual warning when they are not all there. */
inline quint32 readBigEndian(const Uic9183Block &block, int offset, int length)
{
    if (block.contentSize() <= 0 || length <= 0 || length > 4 || !fits(block, offset, length)) {
        qCWarning(Tavimo::logCategory) << "Invalid UIC 918.3 read" << offset << length << block.contentSize();
        return 0;
    }
    quint32 value = 0;
    const auto *data = reinterpret_cast<const uchar *>(block.content() + offset);
    for (int i = 0; i < length; ++i) {
        value = (value << 8) | data[i];
    }
    return value;
}

} // namespace Tavimo::VendorRecordReader
