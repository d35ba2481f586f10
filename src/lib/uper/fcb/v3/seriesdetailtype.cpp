/*
 * Expands FCB_DECODE to supply the V3 decoding code of SeriesDetailType.
 */
#include "uper/fcb/v3/seriesdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(SeriesDetailType, V3, false)
