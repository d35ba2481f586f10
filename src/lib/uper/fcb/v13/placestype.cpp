/*
 * Generates the version 1.3 decoding of places through FCB_DECODE.
 */
#include "uper/fcb/v13/placestype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(PlacesType, V13, false)
