/*
 * Generates the version 1.3 decoding of a ticket link through FCB_DECODE.
 */
#include "uper/fcb/v13/ticketlinktype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TicketLinkType, V13, true)
