/*
 * Supplies the V3 decoding code of IssuingData and combines its year, day and time fields into one
 * issue time.
 */
#include "uper/fcb/v3/issuingdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(IssuingData, V3, true)

QDateTime IssuingData::issueingDateTime() const
{
    return Fcb::issuingDateTime(issuingYear, issuingDay, issuingTime, true);
}
