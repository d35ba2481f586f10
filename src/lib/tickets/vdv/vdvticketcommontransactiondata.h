/*
 * Decodes the block that follows the product data, whose position therefore depends on that
 * element's size. Numbers are read in place from the message on each call, and the transaction
 * time goes through vdvDateTime().
 */
#pragma once

#include "tavimo_export.h"
#include "tickets/vdv/vdvrecord.h"

#include <QDateTime>
#include <QMetaType>

namespace Tavimo {

/** The 17-byte common transaction data. */
class TAVIMO_EXPORT VdvTicketCommonTransactionData
{
    Q_GADGET
    Q_PROPERTY(uint kvpOrgId READ kvpOrgId)
    Q_PROPERTY(uint terminalTypeCode READ terminalTypeCode)
    Q_PROPERTY(uint terminalNumber READ terminalNumber)
    Q_PROPERTY(uint terminalOrganizationNumber READ terminalOrganizationNumber)
    Q_PROPERTY(QDateTime transactionDateTime READ transactionDateTime)
    Q_PROPERTY(uint locationTypeCode READ locationTypeCode)
    Q_PROPERTY(uint locationNumber READ locationNumber)
    Q_PROPERTY(uint locationOrganizationNumber READ locationOrganizationNumber)
    TAVIMO_VDV_RECORD(17)
public:
    uint kvpOrgId() const { return read(0, 2); }
    uint terminalTypeCode() const { return read(2, 1); }
    uint terminalNumber() const { return read(3, 2); }
    uint terminalOrganizationNumber() const { return read(5, 2); }
    // Takes the four bytes between the neighbouring getters, 7 to 10; it is invalid if they hold
    // an impossible date or time.
    QDateTime transactionDateTime() const;
    uint locationTypeCode() const { return read(11, 1); }
    uint locationNumber() const { return read(12, 3); }
    uint locationOrganizationNumber() const { return read(15, 2); }
};

// VdvTicket uses RecordSize to find the next block, so it has to match the layout.
static_assert(sizeof(VdvTicketCommonTransactionData) == VdvTicketCommonTransactionData::RecordSize);

} // namespace Tavimo
