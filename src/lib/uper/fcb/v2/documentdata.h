/*
 * Holds one version 2 document, whose ticket is a choice between the concrete ticket types. The
 * alternatives match version 1.3 in name and order, but they are distinct C++ types from namespace
 * v2, so a visitor written for one version does not accept the other's values.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v2/carcarriagereservationdata.h"
#include "uper/fcb/v2/countermarkdata.h"
#include "uper/fcb/v2/customercarddata.h"
#include "uper/fcb/v2/delayconfirmation.h"
#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/fipticketdata.h"
#include "uper/fcb/v2/openticketdata.h"
#include "uper/fcb/v2/parkinggrounddata.h"
#include "uper/fcb/v2/passdata.h"
#include "uper/fcb/v2/reservationdata.h"
#include "uper/fcb/v2/stationpassagedata.h"
#include "uper/fcb/v2/tokentype.h"
#include "uper/fcb/v2/voucherdata.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using DocumentTicket = std::variant<ReservationData, CarCarriageReservationData, OpenTicketData, PassData, VoucherData,
    CustomerCardData, CountermarkData, ParkingGroundData, FIPTicketData, StationPassageData, ExtensionData,
    DelayConfirmation, std::monostate>;

// Code that tests for an unknown ticket must look for std::monostate explicitly: a fresh
// DocumentTicket already holds an empty ReservationData at index 0.
class TAVIMO_EXPORT DocumentData
{
    Q_GADGET
    FCB_PROPERTIES(DocumentData, V2)
    FCB_MEMBERS(DocumentData, V2, 1)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::DocumentData)
