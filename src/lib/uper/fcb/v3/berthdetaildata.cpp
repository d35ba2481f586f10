/*
 * Expands FCB_DECODE to supply the V3 decoding code of BerthDetailData.
 */
#include "uper/fcb/v3/berthdetaildata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(BerthDetailData, V3, true)
