#pragma once

#include "tavimo_export.h"

namespace Tavimo {

/** UIC station codes: two digits of country and five of station. */
namespace UicStationCode {
/** The check digit (0-9) of the 7-digit station code @p code, or -1 when it has not 7 digits. */
TAVIMO_EXPORT int checkDigit(unsigned int code);
} // namespace UicStationCode
} // namespace Tavimo
