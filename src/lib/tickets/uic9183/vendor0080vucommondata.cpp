/*
 * Decodes the first seven content bytes as big-endian numbers on each call; a field beyond the end
 * of the record logs a warning and reads as 0.
 */
#include "vendor0080vucommondata.h"

#include "vendorrecordreader_p.h"

using namespace Tavimo;
using VendorRecordReader::readBigEndian;

Vendor0080VUCommonData::Vendor0080VUCommonData(const Uic9183Block &record)
    : m_block(record)
{ }

uint Vendor0080VUCommonData::terminalNumber() const
{
    return readBigEndian(m_block, 0, 2);
}

uint Vendor0080VUCommonData::samNumber() const
{
    return readBigEndian(m_block, 2, 3);
}

uint Vendor0080VUCommonData::numberOfPersons() const
{
    return readBigEndian(m_block, 5, 1);
}

uint Vendor0080VUCommonData::numberOfTickets() const
{
    return readBigEndian(m_block, 6, 1);
}
