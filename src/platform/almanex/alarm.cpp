/*
 * Setters that change an alarm's state in pairs, so that type and text, or offset and its flag,
 * stay in step.
 */
#include "alarm.h"

using namespace Almanex;

Alarm::Alarm(Incidence *parent)
    : m_parent(parent)
{ }

void Alarm::setDisplayAlarm(const QString &text)
{
    m_type = Display;
    m_text = text;
}

void Alarm::setStartOffset(const Duration &offset)
{
    m_startOffset = offset;
    m_hasStartOffset = true;
}
