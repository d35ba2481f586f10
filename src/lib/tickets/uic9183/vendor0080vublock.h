#pragma once

#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/vendor0080vucommondata.h"
#include "tickets/uic9183/vendor0080vuticketdata.h"

#include <QMetaType>

namespace Tavimo {

/** The 0080VU vendor record: binary ticket data with packed VDV date-times. */
class TAVIMO_EXPORT Vendor0080VUBlock
{
public:
    static constexpr const char RecordId[] = "0080VU";

    /** A null record. */
    Vendor0080VUBlock() = default;
    /** Keeps @p record when it has more than 6 content bytes. */
    explicit Vendor0080VUBlock(const Uic9183Block &record);

    bool isValid() const { return !m_block.isNull(); }

    /** The leading fields; null when no record is held. */
    Vendor0080VUCommonData commonData() const;
    /** Ticket entry @p i; null unless 0 <= i < numberOfTickets and the
     *  entry's fixed part lies inside the record. */
    Vendor0080VUTicketData ticketData(int i) const;

private:
    Uic9183Block m_block;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080VUBlock)
