/*
 * Expands FCB_DECODE to supply the V3 decoding code of StationPassageData.
 */
#include "uper/fcb/v3/stationpassagedata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(StationPassageData, V3, true)
