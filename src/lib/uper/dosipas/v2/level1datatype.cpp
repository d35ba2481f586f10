/*
 * Decodes the level 1 members, ending with version 2's four validity fields.
 */
#include "uper/dosipas/v2/level1datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"

using namespace Tavimo::Dosipas::v2;

DOSIPAS_DECODE(Level1DataType, V2)
