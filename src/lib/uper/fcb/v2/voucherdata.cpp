/*
 * Expands FCB_DECODE to supply the V2 decoding code of VoucherData.
 */
#include "uper/fcb/v2/voucherdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(VoucherData, V2, true)
