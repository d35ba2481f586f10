/*
 * Declares the V3 ReturnRouteDescriptionType gadget and registers it for use in QVariant. The
 * regional validity header comes first so that its type is complete where the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/regionalvaliditytype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT ReturnRouteDescriptionType
{
    Q_GADGET
    FCB_PROPERTIES(ReturnRouteDescriptionType, V3)
    FCB_MEMBERS(ReturnRouteDescriptionType, V3, 8)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::ReturnRouteDescriptionType)
