/*
 * Holds a version 2 pass as a Qt gadget. Its validity is exposed through invokable methods,
 * because resolving it takes an issue time that the pass does not get from its own fields.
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

#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/regionalvaliditytype.h"
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/v2/validityperioddetailtype.h"
#include "uper/fcb/v2/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT PassData
{
    Q_GADGET
    FCB_PROPERTIES(PassData, V2)
    FCB_MEMBERS(PassData, V2, 33)
    Q_INVOKABLE QDateTime validFrom(const QDateTime &issueingDateTime) const;
    // Takes the issue time, not the result of validFrom().
    Q_INVOKABLE QDateTime validUntil(const QDateTime &issueingDateTime) const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::PassData)
