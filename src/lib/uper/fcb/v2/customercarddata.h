/*
 * Holds a version 2 customer card as a copyable Qt gadget. The validity dates are read-only
 * properties computed from the year and day fields, so they follow any change to those.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/travelertype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT CustomerCardData
{
    Q_GADGET
    FCB_PROPERTIES(CustomerCardData, V2)
    Q_PROPERTY(QDate validFrom READ validFrom)
    Q_PROPERTY(QDate validUntil READ validUntil)
    FCB_MEMBERS(CustomerCardData, V2, 13)
    QDate validFrom() const;
    // The end year is an offset from the year of validFrom(), not a calendar year.
    QDate validUntil() const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::CustomerCardData)
