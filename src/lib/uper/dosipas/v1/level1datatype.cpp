/*
 * Decodes the version 1 level 1 members, which have no validity fields.
 */
#include "uper/dosipas/v1/level1datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"

using namespace Tavimo::Dosipas::v1;

DOSIPAS_DECODE(Level1DataType, V1)
