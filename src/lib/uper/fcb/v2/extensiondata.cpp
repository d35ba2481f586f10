/*
 * Generates the version 2 decoding of extension data through FCB_DECODE.
 */
#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(ExtensionData, V2, false)
