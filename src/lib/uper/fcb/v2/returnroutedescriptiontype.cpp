/*
 * Expands FCB_DECODE to supply the V2 decoding code of ReturnRouteDescriptionType.
 */
#include "uper/fcb/v2/returnroutedescriptiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ReturnRouteDescriptionType, V2, true)
