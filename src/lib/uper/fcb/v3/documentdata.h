/*
 * Declares the V3 DocumentData gadget and the variant that can hold any one of its ticket kinds.
 * Decoded data lands in the typed ticket variant, and ticketVariant() converts that to a QVariant
 * for callers that do not know the C++ type. A std::variant stores its alternative in place, so
 * the ticket types must be complete here, which is why their headers are included.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v3/carcarriagereservationdata.h"
#include "uper/fcb/v3/countermarkdata.h"
#include "uper/fcb/v3/customercarddata.h"
#include "uper/fcb/v3/delayconfirmation.h"
#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/fipticketdata.h"
#include "uper/fcb/v3/openticketdata.h"
#include "uper/fcb/v3/parkinggrounddata.h"
#include "uper/fcb/v3/passdata.h"
#include "uper/fcb/v3/reservationdata.h"
#include "uper/fcb/v3/stationpassagedata.h"
#include "uper/fcb/v3/tokentype.h"
#include "uper/fcb/v3/voucherdata.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using DocumentTicket = std::variant<ReservationData, CarCarriageReservationData, OpenTicketData, PassData, VoucherData,
    CustomerCardData, CountermarkData, ParkingGroundData, FIPTicketData, StationPassageData, ExtensionData,
    DelayConfirmation, std::monostate>;

class TAVIMO_EXPORT DocumentData
{
    Q_GADGET
    FCB_PROPERTIES(DocumentData, V3)
    FCB_MEMBERS(DocumentData, V3, 1)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

// Stands at global scope with the full type name because the macro specialises a Qt template,
// which cannot be done from inside the v3 namespace.
Q_DECLARE_METATYPE(Tavimo::Fcb::v3::DocumentData)
