/*
 * Holds one version 1.3 document, whose ticket is a choice between the concrete ticket types. Each
 * alternative's full header is included because std::variant needs complete types; forward
 * declarations would not compile. The ticket can also be read as a QVariant through
 * ticketVariant().
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v13/carcarriagereservationdata.h"
#include "uper/fcb/v13/countermarkdata.h"
#include "uper/fcb/v13/customercarddata.h"
#include "uper/fcb/v13/delayconfirmation.h"
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/fipticketdata.h"
#include "uper/fcb/v13/openticketdata.h"
#include "uper/fcb/v13/parkinggrounddata.h"
#include "uper/fcb/v13/passdata.h"
#include "uper/fcb/v13/reservationdata.h"
#include "uper/fcb/v13/stationpassagedata.h"
#include "uper/fcb/v13/tokentype.h"
#include "uper/fcb/v13/voucherdata.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using DocumentTicket = std::variant<ReservationData, CarCarriageReservationData, OpenTicketData, PassData, VoucherData,
    CustomerCardData, CountermarkData, ParkingGroundData, FIPTicketData, StationPassageData, ExtensionData,
    DelayConfirmation, std::monostate>;

// A default-constructed DocumentTicket holds ReservationData, its first alternative, and not
// std::monostate, which sits last at index 12.
class TAVIMO_EXPORT DocumentData
{
    Q_GADGET
    FCB_PROPERTIES(DocumentData, V13)
    FCB_MEMBERS(DocumentData, V13, 1)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::DocumentData)
