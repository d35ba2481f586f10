/*
 * Expands FCB_DECODE to supply the V3 decoding code of GeoCoordinateType.
 */
#include "uper/fcb/v3/geocoordinatetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(GeoCoordinateType, V3, false)
