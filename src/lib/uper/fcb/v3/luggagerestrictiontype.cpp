/*
 * Expands FCB_DECODE to supply the V3 decoding code of LuggageRestrictionType.
 */
#include "uper/fcb/v3/luggagerestrictiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(LuggageRestrictionType, V3, true)
