/*
 * Expands FCB_DECODE to supply the V3 decoding code of PolygoneType.
 */
#include "uper/fcb/v3/polygonetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(PolygoneType, V3, false)
