/*
 * Generates the version 1.3 decoding of an included open ticket through FCB_DECODE.
 */
#include "uper/fcb/v13/includedopentickettype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(IncludedOpenTicketType, V13, true)
