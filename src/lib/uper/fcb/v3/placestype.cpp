/*
 * Expands FCB_DECODE to supply the V3 decoding code of PlacesType.
 */
#include "uper/fcb/v3/placestype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(PlacesType, V3, false)
