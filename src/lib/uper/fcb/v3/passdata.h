/*
 * Declares the V3 PassData gadget, one of the alternatives of DocumentTicket. Its body comes from
 * the shared FCB macros, apart from the two methods that give the validity bounds.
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
#include "uper/fcb/v3/regionalvaliditytype.h"
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/v3/trainvaliditytype.h"
#include "uper/fcb/v3/validityperioddetailtype.h"
#include "uper/fcb/v3/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT PassData
{
    Q_GADGET
    FCB_PROPERTIES(PassData, V3)
    FCB_MEMBERS(PassData, V3, 34)
    Q_INVOKABLE QDateTime validFrom(const QDateTime &issueingDateTime) const;
    // As the issue time has to be passed in, neither bound can be offered as a plain Qt property.
    Q_INVOKABLE QDateTime validUntil(const QDateTime &issueingDateTime) const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::PassData)
