/*
 * Generates the version 2 decoding of a car carriage reservation through FCB_DECODE.
 */
#include "uper/fcb/v2/carcarriagereservationdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CarCarriageReservationData, V2, true)
