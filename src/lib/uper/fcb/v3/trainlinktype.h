/*
 * Declares the V3 TrainLinkType gadget, one of the alternatives of RegionalValidity. Its body
 * comes from the shared FCB macros, apart from a departure time that depends on the issue time
 * passed in.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT TrainLinkType
{
    Q_GADGET
    FCB_PROPERTIES(TrainLinkType, V3)
    FCB_MEMBERS(TrainLinkType, V3, 9)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::TrainLinkType)
