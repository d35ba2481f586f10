/*
 * Generates the version 2 decoding of control data through FCB_DECODE.
 */
#include "uper/fcb/v2/controldata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ControlData, V2, true)
