#include "uper/dosipas/fcbselection.h"

#include <utility>

using namespace Tavimo;

template<std::size_t Index>
static std::optional<Fcb::UicRailTicketData> decodeAs(const QByteArray &data)
{
    std::variant_alternative_t<Index, Fcb::UicRailTicketData> ticket(data);
    if (!ticket.isValid()) {
        return {};
    }
    return Fcb::UicRailTicketData(std::in_place_index<Index>, std::move(ticket));
}

std::optional<Fcb::UicRailTicketData> Fcb::decodeTicketData(QByteArrayView dataFormat, const QByteArray &data)
{
    if (dataFormat == QByteArrayView("FCB3")) {
        return decodeAs<2>(data);
    }
    if (dataFormat == QByteArrayView("FCB2")) {
        return decodeAs<1>(data);
    }
    if (dataFormat == QByteArrayView("FCB1")) {
        return decodeAs<0>(data);
    }
    return {};
}

QVariant Fcb::decodeTicketDataAsVariant(QByteArrayView dataFormat, const QByteArray &data)
{
    const auto ticket = decodeTicketData(dataFormat, data);
    if (!ticket) {
        return {};
    }
    return std::visit([](const auto &t) { return QVariant::fromValue(t); }, *ticket);
}
