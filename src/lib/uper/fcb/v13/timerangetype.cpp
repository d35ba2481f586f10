/*
 * Generates the version 1.3 decoding of a time range through FCB_DECODE.
 */
#include "uper/fcb/v13/timerangetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TimeRangeType, V13, false)
