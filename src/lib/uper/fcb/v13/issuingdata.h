/*
 * Holds the version 1.3 issuing data as a Qt gadget. The issue time it computes is the reference
 * that tickets need as an argument to resolve their own relative dates and times.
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
#include "uper/fcb/v13/geocoordinatetype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT IssuingData
{
    Q_GADGET
    FCB_PROPERTIES(IssuingData, V13)
    Q_PROPERTY(QDateTime issueingDateTime READ issueingDateTime)
    FCB_MEMBERS(IssuingData, V13, 14)
    QDateTime issueingDateTime() const;
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::IssuingData)
