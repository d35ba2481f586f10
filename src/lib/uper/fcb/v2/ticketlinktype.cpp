/*
 * Expands FCB_DECODE to supply the V2 decoding code of TicketLinkType.
 */
#include "uper/fcb/v2/ticketlinktype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TicketLinkType, V2, true)
