/*
 * Expands FCB_DECODE to supply the V3 decoding code of CompartmentDetailsType.
 */
#include "uper/fcb/v3/compartmentdetailstype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(CompartmentDetailsType, V3, true)
