/*
 * Generates the V13 decoding of CarCarriageReservationData from its macro arguments alone.
 */
#include "uper/fcb/v13/carcarriagereservationdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CarCarriageReservationData, V13, true)
