#include "calendar.h"

using namespace Almanex;

Calendar::Calendar(const QTimeZone &timeZone)
    : m_timeZone(timeZone)
{ }

Calendar::~Calendar() = default;
