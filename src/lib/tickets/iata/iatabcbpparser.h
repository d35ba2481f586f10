#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

namespace Tavimo {
class IataBcbp;

/** Turns boarding passes into reservations. */
namespace IataBcbpParser {
/** One flight reservation per leg, in leg order; a train reservation for a leg
 *  between railway stations. @p contextDate completes the day of the year of
 *  each leg when the pass has no issue date. */
TAVIMO_EXPORT QList<QVariant> parse(const IataBcbp &pass, const QDateTime &contextDate);
/** The same for the text of a pass; empty when the text is no boarding pass. */
TAVIMO_EXPORT QList<QVariant> parse(const QString &text, const QDateTime &contextDate);
} // namespace IataBcbpParser
} // namespace Tavimo
