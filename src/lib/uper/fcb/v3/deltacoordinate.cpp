/*
 * Expands FCB_DECODE to supply the V3 decoding code of DeltaCoordinate.
 */
#include "uper/fcb/v3/deltacoordinate.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(DeltaCoordinate, V3, false)
