/*
 * Expands FCB_DECODE to supply the V3 decoding code of ParkingGroundData.
 */
#include "uper/fcb/v3/parkinggrounddata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ParkingGroundData, V3, true)
