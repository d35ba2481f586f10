/*
 * Extends the three-byte area record to the 19 bytes of type 31, whose own numbers sit at fixed
 * offsets directly behind the base fields.
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"
#include "tickets/vdv/vdvticketvalidityareadata.h"

#include <QMetaType>

namespace Tavimo {

/** A validity area record of type 31. */
class TAVIMO_EXPORT VdvTicketValidityAreaDataType31 : public VdvTicketValidityAreaData
{
    Q_GADGET
    Q_PROPERTY(uint startId READ startId)
    Q_PROPERTY(uint destinationId READ destinationId)
    Q_PROPERTY(uint wayTextId READ wayTextId)
    Q_PROPERTY(uint ticketRelation READ ticketRelation)
    Q_PROPERTY(uint pointCloudId READ pointCloudId)
public:
    static constexpr int RecordSize = 19;
    uint startId() const { return read(3, 3); }
    uint destinationId() const { return read(6, 3); }
    uint wayTextId() const { return read(9, 2); }
    uint ticketRelation() const { return read(11, 4); }
    uint pointCloudId() const { return read(15, 4); }

private:
    // Pads the object by 16 bytes, since the base holds only 3 of the 19. The last field starts at
    // 15 and takes 4 bytes, so it ends exactly with the record.
    [[maybe_unused]] uint8_t m_more[RecordSize - VdvTicketValidityAreaData::RecordSize];
};

static_assert(sizeof(VdvTicketValidityAreaDataType31) == VdvTicketValidityAreaDataType31::RecordSize);

} // namespace Tavimo
