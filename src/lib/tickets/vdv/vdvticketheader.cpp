/*
 * Decodes the packed validity times at bytes 10 and 14 of the header.
 */
#include "tickets/vdv/vdvticketheader.h"
#include "tickets/vdv/vdvdatetime.h"

using namespace Tavimo;

QDateTime VdvTicketHeader::validityBegin() const
{
    return vdvDateTime(bytes() + 10);
}

QDateTime VdvTicketHeader::validityEnd() const
{
    return vdvDateTime(bytes() + 14);
}
