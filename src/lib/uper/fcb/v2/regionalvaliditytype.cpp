/*
 * Supplies the V2 decoding code for RegionalValidityType and hands its chosen alternative out as a
 * QVariant.
 */
#include "uper/fcb/v2/regionalvaliditytype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(RegionalValidityType, V2, false)

QVariant RegionalValidityType::valueVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(value);
}
