/*
 * Generates the version 2 decoding of a delta coordinate through FCB_DECODE.
 */
#include "uper/fcb/v2/deltacoordinate.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(DeltaCoordinate, V2, false)
