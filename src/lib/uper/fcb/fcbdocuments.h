#pragma once

#include "tavimo_export.h"
#include "uper/fcb/uicrailticketdata.h"

#include <QVariantList>

namespace Tavimo {
namespace Fcb {

/** The ticket of every transport document of @p ticketData, in order, each in a
 *  QVariant of its version's document type; invalid for a document of an unknown kind. */
TAVIMO_EXPORT QVariantList transportDocuments(const UicRailTicketData &ticketData);

} // namespace Fcb
} // namespace Tavimo
