/*
 * Generates the version 2 issuing data decoding and combines its date fields into one QDateTime.
 */
#include "uper/fcb/v2/issuingdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(IssuingData, V2, true)

QDateTime IssuingData::issueingDateTime() const
{
    return Fcb::issuingDateTime(issuingYear, issuingDay, issuingTime, issuingTimeIsSet());
}
