/*
 * Expands FCB_DECODE to supply the V3 decoding code of TariffType.
 */
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TariffType, V3, true)
