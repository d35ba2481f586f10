#pragma once

#include "tavimo_export.h"

#include <QtGlobal>

namespace Tavimo {

/** Questions about air travel. */
namespace AviationUtil {
/** Whether an aircraft could cover @p distance metres in @p duration seconds,
 *  neither implausibly slowly nor faster than any airliner flies. */
TAVIMO_EXPORT bool isPlausibleSpeed(int distance, qint64 duration);
} // namespace AviationUtil

} // namespace Tavimo
