/*
 * Generates the version 2 decoding of a card reference through FCB_DECODE.
 */
#include "uper/fcb/v2/cardreferencetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CardReferenceType, V2, true)
