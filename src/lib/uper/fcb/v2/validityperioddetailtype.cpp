/*
 * Expands FCB_DECODE to supply the V2 decoding code of ValidityPeriodDetailType.
 */
#include "uper/fcb/v2/validityperioddetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ValidityPeriodDetailType, V2, false)
