#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbenums.h"

#include <QMetaType>
#include <QObject>

namespace Tavimo {
namespace Fcb {
/** FCB ticket data, version 2. */
namespace v2 {
Q_NAMESPACE_EXPORT(TAVIMO_EXPORT)

FCB_ENUMS(V2)

} // namespace v2
} // namespace Fcb
} // namespace Tavimo
