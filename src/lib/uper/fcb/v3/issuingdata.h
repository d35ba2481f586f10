/*
 * Declares the V3 IssuingData gadget, whose stored fields come from the shared FCB macros. The
 * issue time is a read-only property worked out from those fields at each read, so it cannot go
 * out of step with them.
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

#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/geocoordinatetype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT IssuingData
{
    Q_GADGET
    FCB_PROPERTIES(IssuingData, V3)
    Q_PROPERTY(QDateTime issueingDateTime READ issueingDateTime)
    FCB_MEMBERS(IssuingData, V3, 13)
    QDateTime issueingDateTime() const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::IssuingData)
