/*
 * Generates the version 1.3 decoding of a geographic coordinate through FCB_DECODE.
 */
#include "uper/fcb/v13/geocoordinatetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(GeoCoordinateType, V13, false)
