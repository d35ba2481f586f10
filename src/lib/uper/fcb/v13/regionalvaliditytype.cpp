/*
 * Generates the version 1.3 regional validity decoding and exposes its choice as QVariant.
 */
#include "uper/fcb/v13/regionalvaliditytype.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(RegionalValidityType, V13, false)

QVariant RegionalValidityType::valueVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(value);
}
