#pragma once

#include "tavimo_export.h"

#include <QLoggingCategory>

namespace Tavimo {
/** General messages of the library: "org.halvex.tavimo". */
TAVIMO_EXPORT const QLoggingCategory &logCategory();
/** Decisions of the sameness and ticket-token comparisons. */
TAVIMO_EXPORT const QLoggingCategory &comparatorLogCategory();
/** Decisions of the extractor validator. */
TAVIMO_EXPORT const QLoggingCategory &validatorLogCategory();
} // namespace Tavimo
