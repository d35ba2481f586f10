/*
 * Generates the version 1.3 decoding of a return route through FCB_DECODE.
 */
#include "uper/fcb/v13/returnroutedescriptiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ReturnRouteDescriptionType, V13, true)
