/*
 * Declares the V3 OpenTicketData gadget, one of the alternatives of DocumentTicket. Its body comes
 * from the shared FCB macros, apart from the two methods that give the validity bounds.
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
#include "uper/fcb/v3/includedopentickettype.h"
#include "uper/fcb/v3/luggagerestrictiontype.h"
#include "uper/fcb/v3/regionalvaliditytype.h"
#include "uper/fcb/v3/returnroutedescriptiontype.h"
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/v3/vatdetailtype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT OpenTicketData
{
    Q_GADGET
    FCB_PROPERTIES(OpenTicketData, V3)
    FCB_MEMBERS(OpenTicketData, V3, 40)
    Q_INVOKABLE QDateTime validFrom(const QDateTime &issueingDateTime) const;
    // Both bounds need the issue time from the caller, so they are invokables rather than
    // properties, whose getters take no argument.
    Q_INVOKABLE QDateTime validUntil(const QDateTime &issueingDateTime) const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::OpenTicketData)
