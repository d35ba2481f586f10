/*
 * Generates the version 1.3 reservation decoding and resolves departure and arrival times.
 */
#include "uper/fcb/v13/reservationdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ReservationData, V13, true)

QDateTime ReservationData::departureDateTime(const QDateTime &issueingDateTime) const
{
    return Fcb::departureDateTime(
        issueingDateTime, departureDate, departureTime, true, departureUTCOffset, departureUTCOffsetIsSet());
}

QDateTime ReservationData::arrivalDateTime(const QDateTime &issueingDateTime) const
{
    // Reuses the departure helper with the resolved departure as its base, so arrivalDate is
    // relative to departure, not to issue.
    return Fcb::departureDateTime(departureDateTime(issueingDateTime), arrivalDate, arrivalTime, arrivalTimeIsSet(),
        arrivalUTCOffset, arrivalUTCOffsetIsSet());
}
