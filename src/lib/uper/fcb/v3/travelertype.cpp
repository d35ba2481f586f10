/*
 * Expands FCB_DECODE to supply the V3 decoding code of TravelerType.
 */
#include "uper/fcb/v3/travelertype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TravelerType, V3, true)
