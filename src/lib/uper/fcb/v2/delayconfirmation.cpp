/*
 * Generates the version 2 decoding of a delay confirmation through FCB_DECODE.
 */
#include "uper/fcb/v2/delayconfirmation.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(DelayConfirmation, V2, true)
