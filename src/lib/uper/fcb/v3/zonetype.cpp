/*
 * Expands FCB_DECODE to supply the V3 decoding code of ZoneType.
 */
#include "uper/fcb/v3/zonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ZoneType, V3, true)
