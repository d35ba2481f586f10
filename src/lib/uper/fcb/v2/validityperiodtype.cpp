/*
 * Expands FCB_DECODE to supply the V2 decoding code of ValidityPeriodType.
 */
#include "uper/fcb/v2/validityperiodtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ValidityPeriodType, V2, false)
