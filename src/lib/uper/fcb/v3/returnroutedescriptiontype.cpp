/*
 * Expands FCB_DECODE to supply the V3 decoding code of ReturnRouteDescriptionType.
 */
#include "uper/fcb/v3/returnroutedescriptiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ReturnRouteDescriptionType, V3, true)
