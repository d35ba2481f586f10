/*
 * Holds a version 2 open ticket as a Qt gadget. The validity period is not stored as absolute
 * times: the caller passes the issue time, and the end is then derived from the start.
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
#include "uper/fcb/v2/includedopentickettype.h"
#include "uper/fcb/v2/luggagerestrictiontype.h"
#include "uper/fcb/v2/regionalvaliditytype.h"
#include "uper/fcb/v2/returnroutedescriptiontype.h"
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/v2/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT OpenTicketData
{
    Q_GADGET
    FCB_PROPERTIES(OpenTicketData, V2)
    FCB_MEMBERS(OpenTicketData, V2, 40)
    Q_INVOKABLE QDateTime validFrom(const QDateTime &issueingDateTime) const;
    // Expects the same issue time as validFrom(), which it calls itself; do not pass the start.
    Q_INVOKABLE QDateTime validUntil(const QDateTime &issueingDateTime) const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::OpenTicketData)
