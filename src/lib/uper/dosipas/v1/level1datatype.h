#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/dosipas/v1/datatype.h"

#include <QByteArray>
#include <QList>

namespace Tavimo {
namespace Dosipas {
namespace v1 {

/** The data signed by the level 1 signature: the security provider, the key and
 *  algorithm identifiers and the data blocks. */
class TAVIMO_EXPORT Level1DataType
{
    Q_GADGET
    DOSIPAS_PROPERTIES(Level1DataType, V1)
    DOSIPAS_MEMBERS(Level1DataType, V1, 8)
};

} // namespace v1
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v1::Level1DataType)
