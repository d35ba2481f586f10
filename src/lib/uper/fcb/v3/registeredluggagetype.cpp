/*
 * Expands FCB_DECODE to supply the V3 decoding code of RegisteredLuggageType.
 */
#include "uper/fcb/v3/registeredluggagetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(RegisteredLuggageType, V3, true)
