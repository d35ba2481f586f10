/*
 * Expands FCB_DECODE to supply the V2 decoding code of TokenType.
 */
#include "uper/fcb/v2/tokentype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(TokenType, V2, false)
