/*
 * Expands FCB_DECODE to supply the V3 decoding code of TravelerData.
 */
#include "uper/fcb/v3/travelerdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TravelerData, V3, true)
