/*
 * Expands FCB_DECODE to supply the V2 decoding code of TravelerData.
 */
#include "uper/fcb/v2/travelerdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TravelerData, V2, true)
