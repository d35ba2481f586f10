/*
 * Parses one S-block header in the constructor and keeps the record only when header and text lie
 * inside it, so the accessors need just a null test. nextBlock constructs the following S-block
 * from the end of this one, which means a malformed header ends a walk just as the end of the
 * record does.
 */
#include "vendor0080blsubblock.h"

#include "engine/logging.h"
#include "uic9183utils.h"
#include "vendorrecordreader_p.h"

using namespace Tavimo;

namespace {
constexpr int HeaderSize = 8;
}

Vendor0080BLSubBlock::Vendor0080BLSubBlock() = default;

Vendor0080BLSubBlock::Vendor0080BLSubBlock(const Uic9183Block &record, int offset)
    : m_offset(offset)
{
    if (record.isNull()) {
        return;
    }
    if (!VendorRecordReader::fits(record, offset, HeaderSize)) {
        qCWarning(logCategory) << "0080BL S-block too small";
        return;
    }
    // a length that is no number could be negative and send the walk backwards
    if (record.content()[offset] != 'S' || !VendorRecordReader::isDigits(record, offset + 4, 4)) {
        qCWarning(logCategory) << "0080BL invalid S-block header";
        return;
    }
    // The digits 0012 in an S-block at offset 57 mean text in bytes 65 to 76 and a next S-block at
    // 77.
    const int size = Uic9183Utils::readAsciiEncodedNumber(record, offset + 4, 4);
    if (!VendorRecordReader::fits(record, qint64(offset) + HeaderSize, size)) {
        qCWarning(logCategory) << "0080BL S-block size exceeds 0080BL block size";
        return;
    }
    // Set after all checks have passed, because a non-null m_block is what marks the S-block as
    // valid.
    m_block = record;
    m_size = size;
}

const char *Vendor0080BLSubBlock::id() const
{
    return isNull() ? nullptr : m_block.content() + m_offset + 1;
}

int Vendor0080BLSubBlock::contentSize() const
{
    return m_size;
}

int Vendor0080BLSubBlock::size() const
{
    return m_size + HeaderSize;
}

const char *Vendor0080BLSubBlock::content() const
{
    return isNull() ? nullptr : m_block.content() + m_offset + HeaderSize;
}

QString Vendor0080BLSubBlock::toString() const
{
    return isNull() ? QString() : QString::fromUtf8(content(), m_size);
}

Vendor0080BLSubBlock Vendor0080BLSubBlock::nextBlock() const
{
    // every S-block is at least its header long, so the walk only moves forward
    const qint64 next = qint64(m_offset) + m_size + HeaderSize;
    // A rejected S-block still carries the offset it was given, so the null test is needed besides
    // the range test.
    if (isNull() || next >= m_block.contentSize()) {
        return {};
    }
    return Vendor0080BLSubBlock(m_block, int(next));
}
