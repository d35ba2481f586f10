#include "vendor0080vublock.h"

using namespace Tavimo;

namespace {
constexpr int FirstEntry = 7;
}

Vendor0080VUBlock::Vendor0080VUBlock(const Uic9183Block &record)
{
    if (!record.isNull() && record.contentSize() > 6) {
        m_block = record;
    }
}

Vendor0080VUCommonData Vendor0080VUBlock::commonData() const
{
    return isValid() ? Vendor0080VUCommonData(m_block) : Vendor0080VUCommonData();
}

Vendor0080VUTicketData Vendor0080VUBlock::ticketData(int i) const
{
    if (!isValid() || i < 0 || uint(i) >= commonData().numberOfTickets()) {
        return {};
    }
    // Each entry is its fixed part plus its area list; at most 255 entries
    // of at least 26 bytes each, so the walk is short and stays in 64 bits.
    Vendor0080VUTicketData entry(m_block, FirstEntry);
    for (int n = 0; n < i && !entry.isNull(); ++n) {
        const qint64 next = entry.nextOffset();
        entry = next < m_block.contentSize() ? Vendor0080VUTicketData(m_block, int(next)) : Vendor0080VUTicketData();
    }
    return entry;
}
