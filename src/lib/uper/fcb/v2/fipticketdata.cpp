/*
 * Generates the version 2 decoding of a FIP ticket through FCB_DECODE.
 */
#include "uper/fcb/v2/fipticketdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(FIPTicketData, V2, true)
