/*
 * Generates the version 1.3 decoding of a via station through FCB_DECODE.
 */
#include "uper/fcb/v13/viastationtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ViaStationType, V13, true)
