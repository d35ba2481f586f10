/*
 * Generates the version 1.3 decoding of a token through FCB_DECODE.
 */
#include "uper/fcb/v13/tokentype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(TokenType, V13, false)
