/*
 * Decodes the fields of one ticket entry on demand, at fixed distances from the entry's offset.
 * The constructor checks once that all 26 fixed bytes exist and otherwise leaves the entry null;
 * the area list behind them is not checked.
 */
#include "vendor0080vuticketdata.h"

#include "tickets/vdv/vdvdatetime.h"
#include "vendorrecordreader_p.h"

using namespace Tavimo;

Vendor0080VUTicketData::Vendor0080VUTicketData(const Uic9183Block &record, int offset)
    : m_offset(offset)
{
    if (VendorRecordReader::fits(record, offset, FixedSize)) {
        m_block = record;
    }
}

qint64 Vendor0080VUTicketData::nextOffset() const
{
    // An entry at offset 7 with a 5-byte area list gives 7 + 26 + 5 = 38. The result may lie
    // behind the record, so compare it with the content size before narrowing it to int.
    return qint64(m_offset) + FixedSize + areaListLength();
}

uint Vendor0080VUTicketData::read(int field, int length) const
{
    // a null entry reads nothing, and says so like every read outside a record
    return VendorRecordReader::readBigEndian(m_block, isNull() ? -1 : m_offset + field, length);
}

QDateTime Vendor0080VUTicketData::readDateTime(int field) const
{
    if (isNull()) {
        return {};
    }
    // The decoder gets a bare pointer without a length, so the bounds rest on the constructor's
    // check.
    return vdvDateTime(reinterpret_cast<const uint8_t *>(m_block.content() + m_offset + field));
}

uint Vendor0080VUTicketData::authorizationNumber() const
{
    return read(0, 4);
}

uint Vendor0080VUTicketData::kvpOrgId() const
{
    return read(4, 2);
}

uint Vendor0080VUTicketData::productNumber() const
{
    return read(6, 2);
}

uint Vendor0080VUTicketData::pvOrgId() const
{
    return read(8, 2);
}

QDateTime Vendor0080VUTicketData::validFrom() const
{
    return readDateTime(10);
}

QDateTime Vendor0080VUTicketData::validUntil() const
{
    return readDateTime(14);
}

uint Vendor0080VUTicketData::price() const
{
    return read(18, 3);
}

uint Vendor0080VUTicketData::samSequnceNumber() const
{
    return read(21, 4);
}

uint Vendor0080VUTicketData::areaListLength() const
{
    return read(25, 1);
}
