/*
 * Generates the version 1.3 decoding of a customer status through FCB_DECODE.
 */
#include "uper/fcb/v13/customerstatustype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CustomerStatusType, V13, false)
