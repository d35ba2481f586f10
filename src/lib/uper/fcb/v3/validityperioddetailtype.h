/*
 * Declares the V3 ValidityPeriodDetailType gadget and registers it for use in QVariant. The time
 * range and validity period headers come first so that both types are complete where the macros
 * expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/timerangetype.h"
#include "uper/fcb/v3/validityperiodtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT ValidityPeriodDetailType
{
    Q_GADGET
    FCB_PROPERTIES(ValidityPeriodDetailType, V3)
    FCB_MEMBERS(ValidityPeriodDetailType, V3, 2)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::ValidityPeriodDetailType)
