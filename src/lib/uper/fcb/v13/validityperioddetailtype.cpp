/*
 * Generates the version 1.3 decoding of validity period details through FCB_DECODE.
 */
#include "uper/fcb/v13/validityperioddetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ValidityPeriodDetailType, V13, false)
