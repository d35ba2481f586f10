/*
 * Declares the V3 PolygoneType gadget, one of the alternatives of RegionalValidity. The two
 * coordinate headers come first so that their types are complete where the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/deltacoordinate.h"
#include "uper/fcb/v3/geocoordinatetype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT PolygoneType
{
    Q_GADGET
    FCB_PROPERTIES(PolygoneType, V3)
    FCB_MEMBERS(PolygoneType, V3, 0)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::PolygoneType)
