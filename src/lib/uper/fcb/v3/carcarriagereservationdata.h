/*
 * Declares the V3 CarCarriageReservationData gadget, whose body comes from the shared FCB macros.
 * The compartment, extension, tariff and VAT headers come first so that their types are complete
 * where the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/compartmentdetailstype.h"
#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/v3/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT CarCarriageReservationData
{
    Q_GADGET
    FCB_PROPERTIES(CarCarriageReservationData, V3)
    FCB_MEMBERS(CarCarriageReservationData, V3, 41)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::CarCarriageReservationData)
