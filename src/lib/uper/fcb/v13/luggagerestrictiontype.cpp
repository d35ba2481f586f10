/*
 * Generates the version 1.3 decoding of a luggage restriction through FCB_DECODE.
 */
#include "uper/fcb/v13/luggagerestrictiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(LuggageRestrictionType, V13, true)
