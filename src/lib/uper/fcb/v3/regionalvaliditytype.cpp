/*
 * Supplies the V3 decoding code for RegionalValidityType and hands its chosen alternative out as a
 * QVariant.
 */
#include "uper/fcb/v3/regionalvaliditytype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(RegionalValidityType, V3, false)

QVariant RegionalValidityType::valueVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(value);
}
