/*
 * Decodes version 2 level 1 data, then its optional signature and dynamic block.
 */
#include "uper/dosipas/v2/level2datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"

using namespace Tavimo::Dosipas::v2;

DOSIPAS_DECODE(Level2DataType, V2)
