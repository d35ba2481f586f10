/*
 * Measures the seconds between two times, checking validity before subtracting.
 */
#include "duration.h"

using namespace Almanex;

Duration::Duration(const QDateTime &start, const QDateTime &end)
    : m_seconds(start.isValid() && end.isValid() ? start.secsTo(end) : 0)
{ }
