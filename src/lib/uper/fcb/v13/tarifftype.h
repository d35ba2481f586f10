/*
 * Holds a version 1.3 tariff as a Qt gadget, drawing on card references, route sections and series
 * details. Reservations, passes and included open tickets share it, so changes here reach them.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/cardreferencetype.h"
#include "uper/fcb/v13/routesectiontype.h"
#include "uper/fcb/v13/seriesdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT TariffType
{
    Q_GADGET
    FCB_PROPERTIES(TariffType, V13)
    FCB_MEMBERS(TariffType, V13, 11)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::TariffType)
