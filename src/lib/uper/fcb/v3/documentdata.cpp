/*
 * Supplies the V3 decoding code of DocumentData and hands its ticket out as a QVariant.
 */
#include "uper/fcb/v3/documentdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v3;

FCB_DECODE(DocumentData, V3, true)

QVariant DocumentData::ticketVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(ticket);
}
