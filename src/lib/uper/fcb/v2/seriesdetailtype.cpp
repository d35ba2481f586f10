/*
 * Expands FCB_DECODE to supply the V2 decoding code of SeriesDetailType.
 */
#include "uper/fcb/v2/seriesdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(SeriesDetailType, V2, false)
