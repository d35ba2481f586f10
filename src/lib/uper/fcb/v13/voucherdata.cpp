/*
 * Generates the version 1.3 decoding of a voucher through FCB_DECODE.
 */
#include "uper/fcb/v13/voucherdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(VoucherData, V13, true)
