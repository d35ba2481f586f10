/*
 * Holds the version 1.3 description of a return route as a Qt gadget. Its region types come from
 * regionalvaliditytype.h, the header that passes and included open tickets use too.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v13/regionalvaliditytype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

class TAVIMO_EXPORT ReturnRouteDescriptionType
{
    Q_GADGET
    FCB_PROPERTIES(ReturnRouteDescriptionType, V13)
    FCB_MEMBERS(ReturnRouteDescriptionType, V13, 8)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::ReturnRouteDescriptionType)
