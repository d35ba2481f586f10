#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbenums.h"

#include <QMetaType>
#include <QObject>

namespace Tavimo {
namespace Fcb {
/** FCB ticket data, version 1.3. */
namespace v13 {
Q_NAMESPACE_EXPORT(TAVIMO_EXPORT)

FCB_ENUMS(V13)

} // namespace v13
} // namespace Fcb
} // namespace Tavimo
