/*
 * Supplies the V2 decoding code of TrainLinkType and works out its departure time from the decoded
 * fields.
 */
#include "uper/fcb/v2/trainlinktype.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TrainLinkType, V2, false)

QDateTime TrainLinkType::departureDateTime(const QDateTime &issueingDateTime) const
{
    // The Fcb qualifier is needed: inside this member the bare name would find the method itself,
    // not the shared helper. The IsSet flag lets the helper tell an absent offset from a stored
    // one.
    return Fcb::departureDateTime(
        issueingDateTime, travelDate, departureTime, true, departureUTCOffset, departureUTCOffsetIsSet());
}
