/*
 * Reads the common head of an area record, a one-byte type followed by a two-byte orgId, from an
 * object of exactly those three bytes.
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QMetaType>

namespace Tavimo {

/** The start of a validity area record. */
class TAVIMO_EXPORT VdvTicketValidityAreaData
{
    Q_GADGET
    Q_PROPERTY(uint type READ type)
    Q_PROPERTY(uint orgId READ orgId)
    TAVIMO_VDV_RECORD(3)
public:
    uint type() const { return read(0, 1); }
    uint orgId() const { return read(1, 2); }
};

static_assert(sizeof(VdvTicketValidityAreaData) == VdvTicketValidityAreaData::RecordSize);

} // namespace Tavimo
