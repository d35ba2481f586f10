/*
 * Generates the version 2 decoding of a geographic coordinate through FCB_DECODE.
 */
#include "uper/fcb/v2/geocoordinatetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(GeoCoordinateType, V2, false)
