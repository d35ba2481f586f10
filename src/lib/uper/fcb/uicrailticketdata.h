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

/** The ticket data of a U_FLEX record of @p recordVersion: version 3 or 2 when the record says
 *  so, else (or when that does not decode) version 1.3; empty when nothing decodes. */
template<typename Block>
std::optional<UicRailTicketData> decodeUicRailTicketData(int recordVersion, const Block &block)
{
    if (recordVersion == 3) {
        v3::UicRailTicketData ticket(block);
        if (ticket.isValid()) {
            return UicRailTicketData(std::in_place_index<2>, std::move(ticket));
        }
    } else if (recordVersion == 2) {
        v2::UicRailTicketData ticket(block);
        if (ticket.isValid()) {
            return UicRailTicketData(std::in_place_index<1>, std::move(ticket));
        }
    }
    v13::UicRailTicketData ticket(block);
    if (ticket.isValid()) {
        return UicRailTicketData(std::in_place_index<0>, std::move(ticket));
    }
    return std::nullopt;
}

} // namespace Fcb
} // namespace Tavimo
