/*
 * Declares the V2 TariffType gadget and registers it for use in QVariant. The card reference,
 * route section and series headers come first so that their types are complete where the macros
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

#include "uper/fcb/v2/cardreferencetype.h"
#include "uper/fcb/v2/routesectiontype.h"
#include "uper/fcb/v2/seriesdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT TariffType
{
    Q_GADGET
    FCB_PROPERTIES(TariffType, V2)
    FCB_MEMBERS(TariffType, V2, 11)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::TariffType)
