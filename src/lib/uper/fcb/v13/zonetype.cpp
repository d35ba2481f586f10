/*
 * Generates the version 1.3 decoding of a zone through FCB_DECODE.
 */
#include "uper/fcb/v13/zonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ZoneType, V13, true)
