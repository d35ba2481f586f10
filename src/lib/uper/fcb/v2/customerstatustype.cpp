/*
 * Generates the version 2 decoding of a customer status through FCB_DECODE.
 */
#include "uper/fcb/v2/customerstatustype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CustomerStatusType, V2, false)
