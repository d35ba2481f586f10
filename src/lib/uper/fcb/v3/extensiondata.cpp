/*
 * Expands FCB_DECODE to supply the V3 decoding code of ExtensionData.
 */
#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(ExtensionData, V3, false)
