/*
 * Generates the version 2 decoding of compartment details through FCB_DECODE.
 */
#include "uper/fcb/v2/compartmentdetailstype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CompartmentDetailsType, V2, true)
