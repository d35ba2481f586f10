/*
 * Validates one sub-block of a 1154UT record on construction and afterwards hands out pointers
 * into that record without copying the text. Walking works by constructing a new sub-block at the
 * end of the current one, so a bad header yields a null sub-block and stops the walk there.
 */
#include "vendor1154utsubblock.h"

#include "engine/logging.h"
#include "uic9183utils.h"
#include "vendorrecordreader_p.h"

using namespace Tavimo;

namespace {
constexpr int HeaderSize = 5;
}

Vendor1154UTSubBlock::Vendor1154UTSubBlock() = default;

Vendor1154UTSubBlock::Vendor1154UTSubBlock(const Uic9183Block &record, int offset)
    : m_offset(offset)
{
    if (record.isNull()) {
        return;
    }
    // The header has to be inside the record before its digits are looked at; a shorter remainder
    // is reported separately from a malformed length.
    if (!VendorRecordReader::fits(record, offset, HeaderSize)) {
        qCWarning(logCategory) << "1154UT sub-block too small";
        return;
    }
    // a length that is no number could be negative and send the walk backwards
    if (!VendorRecordReader::isDigits(record, offset + 2, 3)) {
        qCWarning(logCategory) << "1154UT invalid sub-block header";
        return;
    }
    // A sub-block at offset 0 with the digits 012 has its text in bytes 5 to 16, and the next one
    // starts at 17. Three digits limit the text to 999 bytes.
    const int size = Uic9183Utils::readAsciiEncodedNumber(record, offset + 2, 3);
    if (!VendorRecordReader::fits(record, qint64(offset) + HeaderSize, size)) {
        qCWarning(logCategory) << "1154UT sub-block size exceeds 1154UT block size";
        return;
    }
    // Assigned last, since isNull looks at m_block alone and must stay true after any failed
    // check.
    m_block = record;
    m_size = size;
}

const char *Vendor1154UTSubBlock::id() const
{
    return isNull() ? nullptr : m_block.content() + m_offset;
}

int Vendor1154UTSubBlock::contentSize() const
{
    return m_size;
}

int Vendor1154UTSubBlock::size() const
{
    return m_size + HeaderSize;
}

const char *Vendor1154UTSubBlock::content() const
{
    return isNull() ? nullptr : m_block.content() + m_offset + HeaderSize;
}

QString Vendor1154UTSubBlock::toString() const
{
    // The explicit length keeps the conversion inside this sub-block, as no NUL separates the text
    // from the next id.
    return isNull() ? QString() : QString::fromUtf8(content(), m_size);
}

Vendor1154UTSubBlock Vendor1154UTSubBlock::nextBlock() const
{
    // every sub-block is at least its header long, so the walk only moves forward
    const qint64 next = qint64(m_offset) + m_size + HeaderSize;
    if (isNull() || next >= m_block.contentSize()) {
        return {};
    }
    return Vendor1154UTSubBlock(m_block, int(next));
}
