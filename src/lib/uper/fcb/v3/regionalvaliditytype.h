#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v3/linetype.h"
#include "uper/fcb/v3/polygonetype.h"
#include "uper/fcb/v3/trainlinktype.h"
#include "uper/fcb/v3/viastationtype.h"
#include "uper/fcb/v3/zonetype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using RegionalValidity = std::variant<TrainLinkType, ViaStationType, ZoneType, LineType, PolygoneType, std::monostate>;

class TAVIMO_EXPORT RegionalValidityType
{
    Q_GADGET
    FCB_PROPERTIES(RegionalValidityType, V3)
    FCB_MEMBERS(RegionalValidityType, V3, 0)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::RegionalValidityType)
