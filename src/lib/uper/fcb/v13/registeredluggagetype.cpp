/*
 * Generates the version 1.3 decoding of registered luggage through FCB_DECODE.
 */
#include "uper/fcb/v13/registeredluggagetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(RegisteredLuggageType, V13, true)
