/*
 * Declares the V3 ReservationData gadget, the first alternative of DocumentTicket. Its body comes
 * from the shared FCB macros, apart from the two methods that give departure and arrival times.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/berthdetaildata.h"
#include "uper/fcb/v3/compartmentdetailstype.h"
#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/luggagerestrictiontype.h"
#include "uper/fcb/v3/placestype.h"
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/v3/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT ReservationData
{
    Q_GADGET
    FCB_PROPERTIES(ReservationData, V3)
    FCB_MEMBERS(ReservationData, V3, 43)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
    // Both times take the issue time as an argument, so they are invokables; a Qt property getter
    // cannot take one.
    Q_INVOKABLE QDateTime arrivalDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::ReservationData)
