/*
 * Holds a version 1.3 open ticket that is included in another ticket, as a Qt gadget. It shares
 * the region and tariff types with PassData, so changes to those reach both.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/regionalvaliditytype.h"
#include "uper/fcb/v13/tarifftype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT IncludedOpenTicketType
{
    Q_GADGET
    FCB_PROPERTIES(IncludedOpenTicketType, V13)
    FCB_MEMBERS(IncludedOpenTicketType, V13, 23)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::IncludedOpenTicketType)
