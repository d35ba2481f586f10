/*
 * Expands FCB_DECODE to supply the V2 decoding code of VatDetailType.
 */
#include "uper/fcb/v2/vatdetailtype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(VatDetailType, V2, false)
