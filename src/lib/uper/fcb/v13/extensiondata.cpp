/*
 * Generates the version 1.3 decoding of extension data through FCB_DECODE.
 */
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(ExtensionData, V13, false)
