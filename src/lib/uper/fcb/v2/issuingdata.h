/*
 * Holds the version 2 issuing data as a Qt gadget. The issue time is a computed property without a
 * setter; open tickets and passes take such a time to resolve their validity.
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
#include "uper/fcb/v2/geocoordinatetype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT IssuingData
{
    Q_GADGET
    FCB_PROPERTIES(IssuingData, V2)
    Q_PROPERTY(QDateTime issueingDateTime READ issueingDateTime)
    FCB_MEMBERS(IssuingData, V2, 14)
    QDateTime issueingDateTime() const;
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::IssuingData)
