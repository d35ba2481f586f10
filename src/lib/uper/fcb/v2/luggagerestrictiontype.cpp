/*
 * Generates the version 2 decoding of a luggage restriction through FCB_DECODE.
 */
#include "uper/fcb/v2/luggagerestrictiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(LuggageRestrictionType, V2, true)
