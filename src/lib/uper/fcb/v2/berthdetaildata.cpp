/*
 * Generates the version 2 decoding of berth details through FCB_DECODE.
 */
#include "uper/fcb/v2/berthdetaildata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(BerthDetailData, V2, true)
