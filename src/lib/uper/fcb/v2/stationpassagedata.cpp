/*
 * Expands FCB_DECODE to supply the V2 decoding code of StationPassageData.
 */
#include "uper/fcb/v2/stationpassagedata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(StationPassageData, V2, true)
