/*
 * Declares the V2 TrainLinkType gadget. Its stored fields come from the shared FCB macros, while
 * the departure time is calculated on request from those fields and the issue time passed in.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT TrainLinkType
{
    Q_GADGET
    FCB_PROPERTIES(TrainLinkType, V2)
    FCB_MEMBERS(TrainLinkType, V2, 9)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::TrainLinkType)
