/*
 * Generates the version 1.3 decoding of a countermark through FCB_DECODE.
 */
#include "uper/fcb/v13/countermarkdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(CountermarkData, V13, true)
