/*
 * Expands FCB_DECODE to supply the V3 decoding code of TrainValidityType.
 */
#include "uper/fcb/v3/trainvaliditytype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(TrainValidityType, V3, true)
