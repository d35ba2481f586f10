#pragma once

#include "model/flight.h"
#include "tavimo_export.h"

namespace Tavimo {

/** Helpers for extractors completing what they found. */
namespace ExtractorUtil {
/** @p flight with terminal designations at the end of its airport names moved
 *  into the terminal fields that are still empty. */
TAVIMO_EXPORT Flight extractTerminals(Flight flight);
} // namespace ExtractorUtil

} // namespace Tavimo
