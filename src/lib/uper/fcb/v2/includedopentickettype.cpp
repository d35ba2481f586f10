/*
 * Generates the version 2 decoding of an included open ticket through FCB_DECODE.
 */
#include "uper/fcb/v2/includedopentickettype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(IncludedOpenTicketType, V2, true)
