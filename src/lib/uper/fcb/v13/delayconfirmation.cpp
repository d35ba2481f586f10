/*
 * Generates the version 1.3 decoding of a delay confirmation through FCB_DECODE.
 */
#include "uper/fcb/v13/delayconfirmation.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(DelayConfirmation, V13, true)
