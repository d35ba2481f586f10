/*
 * Expands FCB_DECODE to supply the V3 decoding code of RouteSectionType.
 */
#include "uper/fcb/v3/routesectiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(RouteSectionType, V3, false)
