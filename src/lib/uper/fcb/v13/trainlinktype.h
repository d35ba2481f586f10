/*
 * Holds a version 1.3 train link, one alternative of RegionalValidity, as a Qt gadget. Its
 * departure can only be resolved with the issue time, which the caller has to pass in.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT TrainLinkType
{
    Q_GADGET
    FCB_PROPERTIES(TrainLinkType, V13)
    FCB_MEMBERS(TrainLinkType, V13, 9)
    Q_INVOKABLE QDateTime departureDateTime(const QDateTime &issueingDateTime) const;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::TrainLinkType)
