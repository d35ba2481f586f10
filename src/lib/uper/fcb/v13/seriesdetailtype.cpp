/*
 * Generates the version 1.3 decoding of series details through FCB_DECODE.
 */
#include "uper/fcb/v13/seriesdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(SeriesDetailType, V13, false)
