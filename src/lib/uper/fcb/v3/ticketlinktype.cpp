/*
 * Expands FCB_DECODE to supply the V3 decoding code of TicketLinkType.
 */
#include "uper/fcb/v3/ticketlinktype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TicketLinkType, V3, true)
