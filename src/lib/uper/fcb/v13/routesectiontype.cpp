/*
 * Generates the version 1.3 decoding of a route section through FCB_DECODE.
 */
#include "uper/fcb/v13/routesectiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(RouteSectionType, V13, false)
