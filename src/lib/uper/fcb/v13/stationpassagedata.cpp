/*
 * Generates the version 1.3 decoding of station passage data through FCB_DECODE.
 */
#include "uper/fcb/v13/stationpassagedata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(StationPassageData, V13, true)
