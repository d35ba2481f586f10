/*
 * Generates the version 2 decoding of places through FCB_DECODE.
 */
#include "uper/fcb/v2/placestype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(PlacesType, V2, false)
