/*
 * Generates the version 1.3 decoding of a FIP ticket through FCB_DECODE.
 */
#include "uper/fcb/v13/fipticketdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(FIPTicketData, V13, true)
