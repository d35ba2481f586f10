/*
 * Expands FCB_DECODE to supply the V3 decoding code of DelayConfirmation.
 */
#include "uper/fcb/v3/delayconfirmation.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(DelayConfirmation, V3, true)
