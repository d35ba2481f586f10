/*
 * Generates the version 1.3 decoding of VAT details through FCB_DECODE.
 */
#include "uper/fcb/v13/vatdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(VatDetailType, V13, false)
