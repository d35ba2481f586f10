/*
 * Expands FCB_DECODE to supply the V2 decoding code of ZoneType.
 */
#include "uper/fcb/v2/zonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ZoneType, V2, true)
