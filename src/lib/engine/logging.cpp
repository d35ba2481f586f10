#include "engine/logging.h"

// Debug messages are off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(tavimoLog, "org.halvex.tavimo", QtInfoMsg)
Q_LOGGING_CATEGORY(tavimoComparatorLog, "org.halvex.tavimo.comparator", QtInfoMsg)
Q_LOGGING_CATEGORY(tavimoValidatorLog, "org.halvex.tavimo.extractorValidator", QtInfoMsg)

namespace Tavimo {
const QLoggingCategory &logCategory()
{
    return tavimoLog();
}

const QLoggingCategory &comparatorLogCategory()
{
    return tavimoComparatorLog();
}

const QLoggingCategory &validatorLogCategory()
{
    return tavimoValidatorLog();
}
} // namespace Tavimo
