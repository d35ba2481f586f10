/*
 * Generates the version 1.3 decoding of compartment details through FCB_DECODE.
 */
#include "uper/fcb/v13/compartmentdetailstype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CompartmentDetailsType, V13, true)
