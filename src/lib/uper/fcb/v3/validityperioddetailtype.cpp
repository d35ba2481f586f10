/*
 * Expands FCB_DECODE to supply the V3 decoding code of ValidityPeriodDetailType.
 */
#include "uper/fcb/v3/validityperioddetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ValidityPeriodDetailType, V3, false)
