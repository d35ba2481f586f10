/*
 * Generates the version 1.3 decoding of a line through FCB_DECODE.
 */
#include "uper/fcb/v13/linetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(LineType, V13, true)
