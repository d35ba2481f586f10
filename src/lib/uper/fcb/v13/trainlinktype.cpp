/*
 * Generates the version 1.3 train link decoding and resolves its departure time.
 */
#include "uper/fcb/v13/trainlinktype.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TrainLinkType, V13, false)

QDateTime TrainLinkType::departureDateTime(const QDateTime &issueingDateTime) const
{
    // The constant true marks departureTime as present, whatever its value.
    return Fcb::departureDateTime(
        issueingDateTime, travelDate, departureTime, true, departureUTCOffset, departureUTCOffsetIsSet());
}
