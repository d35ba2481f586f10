/*
 * Generates the version 2 decoding of a line through FCB_DECODE.
 */
#include "uper/fcb/v2/linetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(LineType, V2, true)
