#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v2/linetype.h"
#include "uper/fcb/v2/polygonetype.h"
#include "uper/fcb/v2/trainlinktype.h"
#include "uper/fcb/v2/viastationtype.h"
#include "uper/fcb/v2/zonetype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using RegionalValidity = std::variant<TrainLinkType, ViaStationType, ZoneType, LineType, PolygoneType, std::monostate>;

class TAVIMO_EXPORT RegionalValidityType
{
    Q_GADGET
    FCB_PROPERTIES(RegionalValidityType, V2)
    FCB_MEMBERS(RegionalValidityType, V2, 0)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::RegionalValidityType)
