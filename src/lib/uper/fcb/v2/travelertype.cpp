/*
 * Expands FCB_DECODE to supply the V2 decoding code of TravelerType.
 */
#include "uper/fcb/v2/travelertype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TravelerType, V2, true)
