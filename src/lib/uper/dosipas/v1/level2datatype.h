#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/dosipas/v1/datatype.h"
#include "uper/dosipas/v1/level1datatype.h"

#include <QByteArray>
#include <QList>

namespace Tavimo {
namespace Dosipas {
namespace v1 {

/** The data signed by the level 2 signature: the level 1 data with its
 *  signature, and the dynamic data block. */
class TAVIMO_EXPORT Level2DataType
{
    Q_GADGET
    DOSIPAS_PROPERTIES(Level2DataType, V1)
    DOSIPAS_MEMBERS(Level2DataType, V1, 2)
};

} // namespace v1
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v1::Level2DataType)
