/*
 * Expands FCB_DECODE to supply the V3 decoding code of CarCarriageReservationData.
 */
#include "uper/fcb/v3/carcarriagereservationdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(CarCarriageReservationData, V3, true)
