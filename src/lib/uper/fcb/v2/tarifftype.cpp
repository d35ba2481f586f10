/*
 * Expands FCB_DECODE to supply the V2 decoding code of TariffType.
 */
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TariffType, V2, true)
