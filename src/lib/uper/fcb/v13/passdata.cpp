/*
 * Generates the version 1.3 pass decoding and resolves its validity period from the issue time.
 */
#include "uper/fcb/v13/passdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(PassData, V13, true)

QDateTime PassData::validFrom(const QDateTime &issueingDateTime) const
{
    return Fcb::validFromDateTime(issueingDateTime, validFromDay, validFromTime, validFromTimeIsSet(),
        validFromUTCOffset, validFromUTCOffsetIsSet());
}

QDateTime PassData::validUntil(const QDateTime &issueingDateTime) const
{
    // The start must be resolved first, since the end is based on it and not on the issue time.
    return Fcb::validUntilDateTime(validFrom(issueingDateTime), validUntilDay, validUntilTime, validUntilTimeIsSet(),
        validUntilUTCOffset, validUntilUTCOffsetIsSet());
}
