/*
 * Generates the version 1.3 decoding of a tariff through FCB_DECODE.
 */
#include "uper/fcb/v13/tarifftype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TariffType, V13, true)
