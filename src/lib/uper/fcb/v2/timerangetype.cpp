/*
 * Expands FCB_DECODE to supply the V2 decoding code of TimeRangeType.
 */
#include "uper/fcb/v2/timerangetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TimeRangeType, V2, false)
