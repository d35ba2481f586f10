/*
 * Declares the V2 TravelerData gadget on top of TravelerType, with its body coming from the shared
 * FCB macros, and registers it for use in QVariant.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/travelertype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT TravelerData
{
    Q_GADGET
    FCB_PROPERTIES(TravelerData, V2)
    FCB_MEMBERS(TravelerData, V2, 3)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::TravelerData)
