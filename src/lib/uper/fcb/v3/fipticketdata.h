/*
 * Declares the V3 FIPTicketData gadget, one of the alternatives of DocumentTicket, with its body
 * coming from the shared FCB macros, and registers it for use in QVariant.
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

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT FIPTicketData
{
    Q_GADGET
    FCB_PROPERTIES(FIPTicketData, V3)
    FCB_MEMBERS(FIPTicketData, V3, 13)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::FIPTicketData)
