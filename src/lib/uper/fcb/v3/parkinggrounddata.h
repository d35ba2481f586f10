/*
 * Declares the V3 ParkingGroundData gadget, one of the alternatives of DocumentTicket. The
 * extension and VAT headers come first so that their types are complete where the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT ParkingGroundData
{
    Q_GADGET
    FCB_PROPERTIES(ParkingGroundData, V3)
    FCB_MEMBERS(ParkingGroundData, V3, 17)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::ParkingGroundData)
