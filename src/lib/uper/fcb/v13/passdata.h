/*
 * Holds a version 1.3 pass as a Qt gadget. Its validity fields are relative, so both ends of the
 * period are computed on request from an issue time the caller supplies.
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

#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/regionalvaliditytype.h"
#include "uper/fcb/v13/tarifftype.h"
#include "uper/fcb/v13/validityperioddetailtype.h"
#include "uper/fcb/v13/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT PassData
{
    Q_GADGET
    FCB_PROPERTIES(PassData, V13)
    FCB_MEMBERS(PassData, V13, 33)
    Q_INVOKABLE QDateTime validFrom(const QDateTime &issueingDateTime) const;
    // Invokable and not a property, because a property getter cannot take the issue time.
    Q_INVOKABLE QDateTime validUntil(const QDateTime &issueingDateTime) const;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::PassData)
