#pragma once

#include "uper/fcb/v13/uicrailticketdata.h"
#include "uper/fcb/v2/uicrailticketdata.h"
#include "uper/fcb/v3/uicrailticketdata.h"

#include <optional>
#include <variant>

namespace Tavimo {
namespace Fcb {

/** FCB ticket data of any version: index 0 is version 1.3, 1 version 2, 2 version 3. */
using UicRailTicketData = std::variant<v13::UicRailTicketData, v2::UicRailTicketData, v3::UicRailTicketData>;

/** @p data decoded as the version of variant index @p Index; empty when it does not decode. */
template<std::size_t Index, typename Data>
std::optional<UicRailTicketData> decodeUicRailTicketDataAs(const Data &data)
{
    std::variant_alternative_t<Index, UicRailTicketData> ticket(data);
    if (!ticket.isValid()) {
        return std::nullopt;
    }
    return UicRailTicketData(std::in_place_index<Index>, std::move(ticket));
}

/** The ticket data of a U_FLEX record of @p recordVersion: version 3 or 2 when the record says
 *  so, else (or when that does not decode) version 1.3; empty when nothing decodes. */
template<typename Block>
std::optional<UicRailTicketData> decodeUicRailTicketData(int recordVersion, const Block &block)
{
    std::optional<UicRailTicketData> ticket;
    if (recordVersion == 3) {
        ticket = decodeUicRailTicketDataAs<2>(block);
    } else if (recordVersion == 2) {
        ticket = decodeUicRailTicketDataAs<1>(block);
    }
    return ticket ? ticket : decodeUicRailTicketDataAs<0>(block);
}

} // namespace Fcb
} // namespace Tavimo
