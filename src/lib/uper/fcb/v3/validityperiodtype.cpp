/*
 * Expands FCB_DECODE to supply the V3 decoding code of ValidityPeriodType.
 */
#include "uper/fcb/v3/validityperiodtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ValidityPeriodType, V3, false)
