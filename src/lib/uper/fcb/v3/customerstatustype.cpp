/*
 * Expands FCB_DECODE to supply the V3 decoding code of CustomerStatusType.
 */
#include "uper/fcb/v3/customerstatustype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(CustomerStatusType, V3, false)
