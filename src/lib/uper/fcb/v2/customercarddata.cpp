/*
 * Generates the version 2 customer card decoding and computes its validity dates.
 */
#include "uper/fcb/v2/customercarddata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CustomerCardData, V2, true)

QDate CustomerCardData::validFrom() const
{
    return Fcb::dateFromYearAndDay(validFromYear, validFromDay, validFromDayIsSet());
}

QDate CustomerCardData::validUntil() const
{
    // Passes on whether the end day was encoded; version 1.3 passes true here instead.
    return Fcb::dateFromYearOffset(validFrom(), validUntilYear, validUntilDay, validUntilDayIsSet());
}
