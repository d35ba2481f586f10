/*
 * Generates the version 1.3 decoding of a card reference through FCB_DECODE.
 */
#include "uper/fcb/v13/cardreferencetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CardReferenceType, V13, true)
