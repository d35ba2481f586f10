/*
 * Expands FCB_DECODE to supply the V2 decoding code of ViaStationType.
 */
#include "uper/fcb/v2/viastationtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ViaStationType, V2, true)
