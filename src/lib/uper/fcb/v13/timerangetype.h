/*
 * Holds a version 1.3 time range as a Qt gadget, a leaf type that includes no other ticket data
 * type of this version.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT TimeRangeType
{
    Q_GADGET
    FCB_PROPERTIES(TimeRangeType, V13)
    FCB_MEMBERS(TimeRangeType, V13, 0)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::TimeRangeType)
