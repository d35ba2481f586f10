/*
 * Generates the version 1.3 document decoding and exposes the ticket choice as QVariant.
 */
#include "uper/fcb/v13/documentdata.h"
#include "uper/fcb/fcbdecode_p.h"

using namespace Tavimo::Fcb::v13;

FCB_DECODE(DocumentData, V13, true)

QVariant DocumentData::ticketVariant() const
{
    return Tavimo::Fcb::Fields::choiceToVariant(ticket);
}
