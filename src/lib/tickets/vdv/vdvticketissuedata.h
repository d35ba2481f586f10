/*
 * Decodes the block right after the product-specific transaction data, reading each number from
 * its bytes on demand.
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QMetaType>

namespace Tavimo {

/** The 12-byte issue data. */
class TAVIMO_EXPORT VdvTicketIssueData
{
    Q_GADGET
    Q_PROPERTY(uint samSeq1 READ samSeq1)
    Q_PROPERTY(uint version READ version)
    Q_PROPERTY(uint samSeq2 READ samSeq2)
    Q_PROPERTY(uint samId READ samId)
    TAVIMO_VDV_RECORD(12)
public:
    uint samSeq1() const { return read(0, 4); }
    uint version() const { return read(4, 1); }
    // Starts at an odd offset, which is fine because read() assembles single bytes.
    uint samSeq2() const { return read(5, 4); }
    uint samId() const { return read(9, 3); }
};

static_assert(sizeof(VdvTicketIssueData) == VdvTicketIssueData::RecordSize);

} // namespace Tavimo
