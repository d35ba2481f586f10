/*
 * Generates the version 1.3 decoding of a delta coordinate through FCB_DECODE.
 */
#include "uper/fcb/v13/deltacoordinate.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(DeltaCoordinate, V13, false)
