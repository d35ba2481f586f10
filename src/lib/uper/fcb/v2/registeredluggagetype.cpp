/*
 * Expands FCB_DECODE to supply the V2 decoding code of RegisteredLuggageType.
 */
#include "uper/fcb/v2/registeredluggagetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(RegisteredLuggageType, V2, true)
