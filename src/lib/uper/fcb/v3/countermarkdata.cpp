/*
 * Expands FCB_DECODE to supply the V3 decoding code of CountermarkData.
 */
#include "uper/fcb/v3/countermarkdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(CountermarkData, V3, true)
