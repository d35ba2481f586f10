/*
 * Decodes a version 1 data block and, on request, its payload as the FCB ticket data that
 * dataFormat selects.
 */
#include "uper/dosipas/v1/datatype.h"
#include "uper/dosipas/dosipasdecode_p.h"
#include "uper/dosipas/fcbselection.h"

using namespace Tavimo;
using namespace Tavimo::Dosipas::v1;

DOSIPAS_DECODE(DataType, V1)

std::optional<Fcb::UicRailTicketData> DataType::fcb() const
{
    return Fcb::decodeTicketData(dataFormat, data);
}

QVariant DataType::content() const
{
    return Fcb::decodeTicketDataAsVariant(dataFormat, data);
}
