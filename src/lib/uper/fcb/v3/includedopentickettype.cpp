/*
 * Expands FCB_DECODE to supply the V3 decoding code of IncludedOpenTicketType.
 */
#include "uper/fcb/v3/includedopentickettype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(IncludedOpenTicketType, V3, true)
