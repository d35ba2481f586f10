/*
 * Generates the version 1.3 decoding of a single traveler through FCB_DECODE.
 */
#include "uper/fcb/v13/travelertype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TravelerType, V13, true)
