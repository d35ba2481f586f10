#pragma once

#include "tavimo_export.h"

#include <QVariant>

namespace Tavimo {

/** Whether two barcode contents can belong to the same ticket. */
namespace TicketTokenComparator {
/**
 * Whether the token data @p lhs and @p rhs (text or bytes, as a ticket's or membership's token
 * data gives them) can come from one ticket. A missing token matches any other; a token cut
 * short by one source matches its complete form.
 */
TAVIMO_EXPORT bool isSame(const QVariant &lhs, const QVariant &rhs);
} // namespace TicketTokenComparator

} // namespace Tavimo
