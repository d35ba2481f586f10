/*
 * Generates the version 1.3 decoding of control data through FCB_DECODE.
 */
#include "uper/fcb/v13/controldata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ControlData, V13, true)
