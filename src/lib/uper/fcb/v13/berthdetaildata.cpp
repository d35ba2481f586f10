/*
 * Generates the V13 decoding of BerthDetailData, named unqualified through the using directive.
 */
#include "uper/fcb/v13/berthdetaildata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(BerthDetailData, V13, true)
