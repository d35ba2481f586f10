/*
 * Expands FCB_DECODE to supply the V3 decoding code of TokenType.
 */
#include "uper/fcb/v3/tokentype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TokenType, V3, false)
