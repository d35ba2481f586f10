/*
 * Holds a version 1.3 delay confirmation as a Qt gadget, one of the alternatives a DocumentTicket
 * can carry. Registering it as a metatype lets it travel inside a QVariant.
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
#include "uper/fcb/v13/ticketlinktype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT DelayConfirmation
{
    Q_GADGET
    FCB_PROPERTIES(DelayConfirmation, V13)
    FCB_MEMBERS(DelayConfirmation, V13, 15)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::DelayConfirmation)
