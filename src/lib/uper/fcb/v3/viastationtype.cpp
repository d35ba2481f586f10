/*
 * Expands FCB_DECODE to supply the V3 decoding code of ViaStationType.
 */
#include "uper/fcb/v3/viastationtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ViaStationType, V3, true)
