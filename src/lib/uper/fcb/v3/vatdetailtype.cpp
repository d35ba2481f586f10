/*
 * Expands FCB_DECODE to supply the V3 decoding code of VatDetailType.
 */
#include "uper/fcb/v3/vatdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(VatDetailType, V3, false)
