/*
 * Expands FCB_DECODE to supply the V3 decoding code of TimeRangeType.
 */
#include "uper/fcb/v3/timerangetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TimeRangeType, V3, false)
