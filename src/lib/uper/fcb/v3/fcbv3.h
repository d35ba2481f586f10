#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbenums.h"

#include <QMetaType>
#include <QObject>

namespace Tavimo {
namespace Fcb {
/** FCB ticket data, version 3. */
namespace v3 {
Q_NAMESPACE_EXPORT(TAVIMO_EXPORT)

FCB_ENUMS(V3)

} // namespace v3
} // namespace Fcb
} // namespace Tavimo
