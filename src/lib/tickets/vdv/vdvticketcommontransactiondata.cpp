/*
 * Decodes the packed transaction time in bytes 7 to 10.
 */
#include "tickets/vdv/vdvticketcommontransactiondata.h"
#include "tickets/vdv/vdvdatetime.h"

using namespace Tavimo;

QDateTime VdvTicketCommonTransactionData::transactionDateTime() const
{
    return vdvDateTime(bytes() + 7);
}
