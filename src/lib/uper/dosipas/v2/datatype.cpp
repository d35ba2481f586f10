/*
 * Decodes a version 2 data block and, on request, its payload as the FCB ticket data that
 * dataFormat selects.
 */
#include "uper/dosipas/v2/datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"
#include "uper/dosipas/fcbselection.h"

using namespace Tavimo;
using namespace Tavimo::Dosipas::v2;

DOSIPAS_DECODE(DataType, V2)

std::optional<Fcb::UicRailTicketData> DataType::fcb() const
{
    return Fcb::decodeTicketData(dataFormat, data);
}

QVariant DataType::content() const
{
    return Fcb::decodeTicketDataAsVariant(dataFormat, data);
}
