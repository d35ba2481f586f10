/*
 * Holds a version 2 car carriage reservation as a Qt gadget, one of the alternatives of
 * DocumentTicket. Unlike the version 1.3 ReservationData, it declares no methods here that turn
 * its fields into a QDateTime.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/compartmentdetailstype.h"
#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/v2/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT CarCarriageReservationData
{
    Q_GADGET
    FCB_PROPERTIES(CarCarriageReservationData, V2)
    FCB_MEMBERS(CarCarriageReservationData, V2, 41)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::CarCarriageReservationData)
