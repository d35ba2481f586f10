#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QDate>
#include <QMetaType>

namespace Tavimo {

/** The fixed start of the traveller data (element 0xDB); the name follows it. */
class TAVIMO_EXPORT VdvTicketTravelerData
{
    Q_GADGET
    Q_PROPERTY(uint gender READ gender)
    Q_PROPERTY(QDate birthDate READ birthDate)
    TAVIMO_VDV_RECORD(5)
public:
    uint gender() const { return read(0, 1); }
    QDate birthDate() const;
};

static_assert(sizeof(VdvTicketTravelerData) == VdvTicketTravelerData::RecordSize);

} // namespace Tavimo
