/*
 * A value type built wholly from its V13 field list; adding or removing an OPT or DEF field there
 * stops compilation until the 41 is adjusted.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/compartmentdetailstype.h"
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/tarifftype.h"
#include "uper/fcb/v13/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT CarCarriageReservationData
{
    Q_GADGET
    FCB_PROPERTIES(CarCarriageReservationData, V13)
    FCB_MEMBERS(CarCarriageReservationData, V13, 41)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

// Must stand at global scope with the full name; lets QVariant hold the type.
Q_DECLARE_METATYPE(Tavimo::Fcb::v13::CarCarriageReservationData)
