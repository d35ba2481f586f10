/*
 * Holds a version 2 FIP ticket as a Qt gadget, separate from its version 1.3 namesake, so a
 * QVariant holding one does not yield the other.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/extensiondata.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT FIPTicketData
{
    Q_GADGET
    FCB_PROPERTIES(FIPTicketData, V2)
    FCB_MEMBERS(FIPTicketData, V2, 13)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::FIPTicketData)
