/*
 * Generates the version 2 open ticket decoding and resolves its validity period from the issue
 * time.
 */
#include "uper/fcb/v2/openticketdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(OpenTicketData, V2, true)

QDateTime OpenTicketData::validFrom(const QDateTime &issueingDateTime) const
{
    return Fcb::validFromDateTime(issueingDateTime, validFromDay, validFromTime, validFromTimeIsSet(),
        validFromUTCOffset, validFromUTCOffsetIsSet());
}

QDateTime OpenTicketData::validUntil(const QDateTime &issueingDateTime) const
{
    // Start and end each have their own UTC offset and set flag; the start's offset is not passed
    // on here.
    return Fcb::validUntilDateTime(validFrom(issueingDateTime), validUntilDay, validUntilTime, validUntilTimeIsSet(),
        validUntilUTCOffset, validUntilUTCOffsetIsSet());
}
