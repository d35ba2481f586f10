/*
 * Generates the version 1.3 issuing data decoding and combines its date fields into one QDateTime.
 */
#include "uper/fcb/v13/issuingdata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(IssuingData, V13, true)

QDateTime IssuingData::issueingDateTime() const
{
    return Fcb::issuingDateTime(issuingYear, issuingDay, issuingTime, issuingTimeIsSet());
}
