/*
 * Holds a version 2 polygon as a Qt gadget, built on the geographic and delta coordinate types,
 * and registers it as a metatype for use in QVariant.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/deltacoordinate.h"
#include "uper/fcb/v2/geocoordinatetype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT PolygoneType
{
    Q_GADGET
    FCB_PROPERTIES(PolygoneType, V2)
    FCB_MEMBERS(PolygoneType, V2, 0)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::PolygoneType)
