#include "uper/fcb/v13/customercarddata.h"
#include "uper/fcb/fcbdecode_p.h"
#include "uper/fcb/fcbutil.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CustomerCardData, V13, true)

QDate CustomerCardData::validFrom() const
{
    return Fcb::dateFromYearAndDay(validFromYear, validFromDay, validFromDayIsSet());
}

QDate CustomerCardData::validUntil() const
{
    // version 1.3 adds the day even when it was not encoded; it is then 0
    return Fcb::dateFromYearOffset(validFrom(), validUntilYear, validUntilDay, true);
}
