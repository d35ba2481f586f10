/*
 * Generates the version 2 decoding of a polygon through FCB_DECODE.
 */
#include "uper/fcb/v2/polygonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(PolygoneType, V2, false)
