#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/dosipas/v2/datatype.h"

#include <QByteArray>
#include <QList>

namespace Tavimo {
namespace Dosipas {
namespace v2 {

/** The data signed by the level 1 signature: the security provider, the key and
 *  algorithm identifiers and the data blocks. */
class TAVIMO_EXPORT Level1DataType
{
    Q_GADGET
    DOSIPAS_PROPERTIES(Level1DataType, V2)
    DOSIPAS_MEMBERS(Level1DataType, V2, 12)
};

} // namespace v2
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v2::Level1DataType)
