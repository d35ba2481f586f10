#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v13/fcbv13.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "uper/fcb/v13/linetype.h"
#include "uper/fcb/v13/polygonetype.h"
#include "uper/fcb/v13/trainlinktype.h"
#include "uper/fcb/v13/viastationtype.h"
#include "uper/fcb/v13/zonetype.h"

namespace Tavimo {
namespace Fcb {
namespace v13 {

/** The alternatives in schema order; std::monostate holds one added by a later schema. */
using RegionalValidity = std::variant<TrainLinkType, ViaStationType, ZoneType, LineType, PolygoneType, std::monostate>;

class TAVIMO_EXPORT RegionalValidityType
{
    Q_GADGET
    FCB_PROPERTIES(RegionalValidityType, V13)
    FCB_MEMBERS(RegionalValidityType, V13, 0)
};

} // namespace v13
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v13::RegionalValidityType)
