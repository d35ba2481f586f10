/*
 * Generates the version 2 document decoding and exposes the ticket choice as QVariant.
 */
#include "uper/fcb/v2/documentdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v2;

FCB_DECODE(DocumentData, V2, true)

QVariant DocumentData::ticketVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(ticket);
}
