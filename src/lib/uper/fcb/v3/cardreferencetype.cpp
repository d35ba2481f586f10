/*
 * Expands FCB_DECODE to supply the V3 decoding code of CardReferenceType.
 */
#include "uper/fcb/v3/cardreferencetype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(CardReferenceType, V3, true)
