/*
 * Decodes the block at the very start of a ticket message. Its fixed size also gives the offset of
 * the product data, so a change of RecordSize would move all blocks located from there.
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QDateTime>
#include <QMetaType>

namespace Tavimo {

/** The 18-byte header of a ticket message. */
class TAVIMO_EXPORT VdvTicketHeader
{
    Q_GADGET
    Q_PROPERTY(uint ticketId READ ticketId)
    Q_PROPERTY(uint kvpOrgId READ kvpOrgId)
    Q_PROPERTY(uint productId READ productId)
    Q_PROPERTY(uint pvOrgId READ pvOrgId)
    Q_PROPERTY(QDateTime validityBegin READ validityBegin)
    Q_PROPERTY(QDateTime validityEnd READ validityEnd)
    TAVIMO_VDV_RECORD(18)
public:
    // Uses all 32 bits, so large values do not fit a signed int.
    uint ticketId() const { return read(0, 4); }
    uint kvpOrgId() const { return read(4, 2); }
    uint productId() const { return read(6, 2); }
    uint pvOrgId() const { return read(8, 2); }
    QDateTime validityBegin() const;
    QDateTime validityEnd() const;
};

static_assert(sizeof(VdvTicketHeader) == VdvTicketHeader::RecordSize);

} // namespace Tavimo
