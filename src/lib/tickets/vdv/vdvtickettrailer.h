#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QMetaType>

namespace Tavimo {

/** The last 5 bytes of a message: "VDV" and a version. */
class TAVIMO_EXPORT VdvTicketTrailer
{
    Q_GADGET
    Q_PROPERTY(uint version READ version)
    TAVIMO_VDV_RECORD(5)
public:
    uint version() const { return read(3, 2); }
    /** The three identifier bytes, "VDV" in a valid ticket. */
    const char *identifier() const { return reinterpret_cast<const char *>(bytes()); }
};

static_assert(sizeof(VdvTicketTrailer) == VdvTicketTrailer::RecordSize);

} // namespace Tavimo
