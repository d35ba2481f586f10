/*
 * Expands FCB_DECODE to supply the V2 decoding code of RouteSectionType.
 */
#include "uper/fcb/v2/routesectiontype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(RouteSectionType, V2, false)
