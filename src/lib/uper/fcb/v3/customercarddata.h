/*
 * Declares the V3 CustomerCardData gadget, whose stored fields come from the shared FCB macros.
 * Two further date properties are read through getters.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/travelertype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT CustomerCardData
{
    Q_GADGET
    FCB_PROPERTIES(CustomerCardData, V3)
    Q_PROPERTY(QDate validFrom READ validFrom)
    Q_PROPERTY(QDate validUntil READ validUntil)
    FCB_MEMBERS(CustomerCardData, V3, 13)
    QDate validFrom() const;
    // Neither date property names a WRITE function, so code going through the meta-object can read
    // them but not set them.
    QDate validUntil() const;
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::CustomerCardData)
