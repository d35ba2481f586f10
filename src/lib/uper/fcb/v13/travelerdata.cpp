/*
 * Generates the version 1.3 decoding of traveler data through FCB_DECODE.
 */
#include "uper/fcb/v13/travelerdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TravelerData, V13, true)
