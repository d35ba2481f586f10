/*
 * Decodes version 1 level 1 data, then its optional signature and dynamic block.
 */
#include "uper/dosipas/v1/level2datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"

using namespace Tavimo::Dosipas::v1;

DOSIPAS_DECODE(Level2DataType, V1)
