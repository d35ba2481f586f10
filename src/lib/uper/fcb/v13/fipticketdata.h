/*
 * Holds a version 1.3 FIP ticket as a Qt gadget: a plain value without QObject identity,
 * registered as a metatype so that a QVariant can carry it.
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

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT FIPTicketData
{
    Q_GADGET
    FCB_PROPERTIES(FIPTicketData, V13)
    FCB_MEMBERS(FIPTicketData, V13, 13)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::FIPTicketData)
