/*
 * Generates the version 2 decoding of parking ground data through FCB_DECODE.
 */
#include "uper/fcb/v2/parkinggrounddata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ParkingGroundData, V2, true)
