/*
 * Generates the version 1.3 decoding of a validity period through FCB_DECODE.
 */
#include "uper/fcb/v13/validityperiodtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ValidityPeriodType, V13, false)
