// FCB version 1.3 ticket data: the uPER decoder over every member, then every
// property and the date getters read back, as scripts and the conversion would.

#include "fcbwalk.h"
#include "fuzzsetup.h"

#include "uper/fcb/v13/uicrailticketdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Tavimo::Fcb::v13::UicRailTicketData ticket(input);
    if (!ticket.isValid()) {
        return 0;
    }
    walkFcbValue(QVariant::fromValue(ticket));
    const auto issued = ticket.issuingDetail.issueingDateTime();
    for (const auto &document : ticket.transportDocument) {
        std::visit(
            [&](const auto &d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, Tavimo::Fcb::v13::ReservationData>) {
                    static_cast<void>(d.arrivalDateTime(issued));
                } else if constexpr (std::is_same_v<T,
                                         Tavimo::Fcb::v13::
                                             OpenTicketData> || std::is_same_v<T, Tavimo::Fcb::v13::PassData>) {
                    static_cast<void>(d.validUntil(issued));
                }
            },
            document.ticket);
    }
    return 0;
}
