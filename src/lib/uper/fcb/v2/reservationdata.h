/*
 * Declares the V2 ReservationData gadget, whose body comes from the shared FCB macros apart from
 * two time calculations. The nested type headers come first so that their types are complete where
 * the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/berthdetaildata.h"
#include "uper/fcb/v2/compartmentdetailstype.h"
#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/luggagerestrictiontype.h"
#include "uper/fcb/v2/placestype.h"
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/v2/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT ReservationData
{
    Q_GADGET
    FCB_PROPERTIES(ReservationData, V2)
    FCB_MEMBERS(ReservationData, V2, 43)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
    // Both times take the issue time as an argument, so they are invokables; a Qt property getter
    // cannot take one.
    Q_INVOKABLE QDateTime arrivalDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::ReservationData)
