/*
 * Expands FCB_DECODE to supply the V3 decoding code of VoucherData.
 */
#include "uper/fcb/v3/voucherdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(VoucherData, V3, true)
