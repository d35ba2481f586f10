/*
 * Generates the version 1.3 open ticket decoding and resolves its validity period from the issue
 * time.
 */
#include "uper/fcb/v13/openticketdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(OpenTicketData, V13, true)

QDateTime OpenTicketData::validFrom(const QDateTime &issueingDateTime) const
{
    return Fcb::validFromDateTime(issueingDateTime, validFromDay, validFromTime, validFromTimeIsSet(),
        validFromUTCOffset, validFromUTCOffsetIsSet());
}

QDateTime OpenTicketData::validUntil(const QDateTime &issueingDateTime) const
{
    // The end is based on the resolved start, not on the issue time, so an error in the start
    // carries over.
    return Fcb::validUntilDateTime(validFrom(issueingDateTime), validUntilDay, validUntilTime, validUntilTimeIsSet(),
        validUntilUTCOffset, validUntilUTCOffsetIsSet());
}
