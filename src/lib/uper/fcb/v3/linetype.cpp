/*
 * Expands FCB_DECODE to supply the V3 decoding code of LineType.
 */
#include "uper/fcb/v3/linetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(LineType, V3, true)
