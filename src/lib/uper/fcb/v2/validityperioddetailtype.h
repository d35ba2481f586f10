/*
 * Declares the V2 ValidityPeriodDetailType gadget and registers it for use in QVariant. The time
 * range and validity period headers come first so that both types are complete where the macros
 * expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/timerangetype.h"
#include "uper/fcb/v2/validityperiodtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT ValidityPeriodDetailType
{
    Q_GADGET
    FCB_PROPERTIES(ValidityPeriodDetailType, V2)
    FCB_MEMBERS(ValidityPeriodDetailType, V2, 2)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::ValidityPeriodDetailType)
