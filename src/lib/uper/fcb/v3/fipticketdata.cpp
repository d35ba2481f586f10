/*
 * Expands FCB_DECODE to supply the V3 decoding code of FIPTicketData.
 */
#include "uper/fcb/v3/fipticketdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(FIPTicketData, V3, true)
