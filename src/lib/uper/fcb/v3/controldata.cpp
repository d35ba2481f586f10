/*
 * Expands FCB_DECODE to supply the V3 decoding code of ControlData.
 */
#include "uper/fcb/v3/controldata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ControlData, V3, true)
