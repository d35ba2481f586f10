/*
 * Picks the FCB decoder by the exact block tag, where FCB1 to FCB3 map to the zero-based version
 * indexes 0 to 2, and offers the result typed or as a QVariant.
 */
#include "uper/dosipas/fcbselection.h"

#include <utility>

using namespace Tavimo;

std::optional<Fcb::UicRailTicketData> Fcb::decodeTicketData(QByteArrayView dataFormat, const QByteArray &data)
{
    if (dataFormat == QByteArrayView("FCB3")) {
        return decodeUicRailTicketDataAs<2>(data);
    }
    if (dataFormat == QByteArrayView("FCB2")) {
        return decodeUicRailTicketDataAs<1>(data);
    }
    if (dataFormat == QByteArrayView("FCB1")) {
        return decodeUicRailTicketDataAs<0>(data);
    }
    return {};
}

QVariant Fcb::decodeTicketDataAsVariant(QByteArrayView dataFormat, const QByteArray &data)
{
    const auto ticket = decodeTicketData(dataFormat, data);
    if (!ticket) {
        return {};
    }
    // Visiting puts the concrete gadget into the QVariant, not the std::variant around it.
    return std::visit([](const auto &t) { return QVariant::fromValue(t); }, *ticket);
}
