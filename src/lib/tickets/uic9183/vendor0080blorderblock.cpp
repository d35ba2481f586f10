/*
 * Decodes the fields of one order block from the record each time they are asked for. The record
 * version selects a table of offsets, which are added to the block's own offset and passed to the
 * bounds-checked readers. The constructor checks nothing, so an offset outside the record only
 * shows later, as invalid dates and an empty serial number.
 */
#include "vendor0080blorderblock.h"

#include "uic9183utils.h"

#include <limits>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Field offsets inside an order block; version 2 has 22 more leading bytes
// and a shorter serial number.
struct Fields
{
    int validFrom;
    int validTo;
    int serialNumber;
    int serialNumberLength;
};
// The last field ends at 38 + 8 = 46 here and at 16 + 10 = 26 in version 3, which are the lengths
// orderBlockLength steps by; change them together.
constexpr Fields Version2 = { 22, 30, 38, 8 };
constexpr Fields Version3 = { 0, 8, 16, 10 };

const Fields *fieldsOf(const Uic9183Block &record)
{
    if (record.isNull()) {
        return nullptr;
    }
    switch (record.version()) {
    case 2:
        return &Version2;
    case 3:
        return &Version3;
    default:
        return nullptr;
    }
}

// A field position, or -1 (which the readers reject) when it leaves int range.
int at(int offset, int field)
{
    const qint64 pos = qint64(offset) + field;
    return pos > std::numeric_limits<int>::max() ? -1 : int(pos);
}

QDate readDate(const Uic9183Block &record, int offset)
{
    // The text 01022024 gives 1 February 2024; empty, shortened or impossible dates give an
    // invalid QDate.
    return QDate::fromString(Uic9183Utils::readUtf8String(record, offset, 8), u"ddMMyyyy"_s);
}
} // namespace

Vendor0080BLOrderBlock::Vendor0080BLOrderBlock() = default;

Vendor0080BLOrderBlock::Vendor0080BLOrderBlock(const Uic9183Block &record, int offset)
    : m_block(record)
    , m_offset(offset)
{ }

QDate Vendor0080BLOrderBlock::validFrom() const
{
    const auto *f = fieldsOf(m_block);
    return f ? readDate(m_block, at(m_offset, f->validFrom)) : QDate();
}

QDate Vendor0080BLOrderBlock::validTo() const
{
    const auto *f = fieldsOf(m_block);
    return f ? readDate(m_block, at(m_offset, f->validTo)) : QDate();
}

QString Vendor0080BLOrderBlock::serialNumber() const
{
    const auto *f = fieldsOf(m_block);
    return f ? Uic9183Utils::readUtf8String(m_block, at(m_offset, f->serialNumber), f->serialNumberLength) : QString();
}
