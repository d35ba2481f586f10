/*
 * Generates the version 1.3 decoding of parking ground data through FCB_DECODE.
 */
#include "uper/fcb/v13/parkinggrounddata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ParkingGroundData, V13, true)
