/*
 * Generates the version 1.3 decoding of a polygon through FCB_DECODE.
 */
#include "uper/fcb/v13/polygonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(PolygoneType, V13, false)
