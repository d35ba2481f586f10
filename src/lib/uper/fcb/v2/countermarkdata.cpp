/*
 * Generates the version 2 decoding of a countermark through FCB_DECODE.
 */
#include "uper/fcb/v2/countermarkdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(CountermarkData, V2, true)
