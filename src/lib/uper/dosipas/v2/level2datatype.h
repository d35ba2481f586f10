#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/dosipas/v2/datatype.h"
#include "uper/dosipas/v2/level1datatype.h"

#include <QByteArray>
#include <QList>

namespace Tavimo {
namespace Dosipas {
namespace v2 {

/** The data signed by the level 2 signature: the level 1 data with its
 *  signature, and the dynamic data block. */
class TAVIMO_EXPORT Level2DataType
{
    Q_GADGET
    DOSIPAS_PROPERTIES(Level2DataType, V2)
    DOSIPAS_MEMBERS(Level2DataType, V2, 2)
};

} // namespace v2
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v2::Level2DataType)
