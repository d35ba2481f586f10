/*
 * Holds a version 1.3 customer card as a copyable Qt gadget. Its two validity dates are computed
 * from the encoded year and day fields on each read, not stored.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/travelertype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT CustomerCardData
{
    Q_GADGET
    FCB_PROPERTIES(CustomerCardData, V13)
    Q_PROPERTY(QDate validFrom READ validFrom)
    Q_PROPERTY(QDate validUntil READ validUntil)
    FCB_MEMBERS(CustomerCardData, V13, 13)
    QDate validFrom() const;
    // Builds on validFrom(), so a change to the start fields moves this date too.
    QDate validUntil() const;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::CustomerCardData)
