/*
 * Holds a version 1.3 reservation as a Qt gadget. Travel times are resolved in a chain: the
 * caller's issue time gives the departure, and the departure gives the arrival.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/berthdetaildata.h"
#include "uper/fcb/v13/compartmentdetailstype.h"
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/luggagerestrictiontype.h"
#include "uper/fcb/v13/placestype.h"
#include "uper/fcb/v13/tarifftype.h"
#include "uper/fcb/v13/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT ReservationData
{
    Q_GADGET
    FCB_PROPERTIES(ReservationData, V13)
    FCB_MEMBERS(ReservationData, V13, 43)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
    // Takes the issue time, not the departure, and resolves the departure itself; passing a
    // departure would apply departureDate twice.
    Q_INVOKABLE QDateTime arrivalDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::ReservationData)
