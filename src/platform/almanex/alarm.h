#pragma once

#include "platformexport.h"

#include "duration.h"

#include <QSharedPointer>
#include <QString>

namespace Almanex {

class Incidence;

/** A reminder of a calendar item, relative to the item's start. */
class TAVIMO_PLATFORM_EXPORT Alarm
{
public:
    using Ptr = QSharedPointer<Alarm>;

    enum Type
    {
        Invalid = 0,
        Display = 1, ///< shows a text
    };

    explicit Alarm(Incidence *parent);

    /** The item the alarm belongs to; copies of an item re-parent their alarms. */
    Incidence *parent() const { return m_parent; }
    void setParent(Incidence *parent) { m_parent = parent; }

    Type type() const { return m_type; }
    /** Makes this a display alarm showing @p text. */
    void setDisplayAlarm(const QString &text);
    QString text() const { return m_text; }

    bool hasStartOffset() const { return m_hasStartOffset; }
    /** When the alarm fires, relative to the item's start. */
    Duration startOffset() const { return m_startOffset; }
    void setStartOffset(const Duration &offset);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    Incidence *m_parent = nullptr;
    QString m_text;
    Duration m_startOffset;
    Type m_type = Invalid;
    bool m_hasStartOffset = false;
    bool m_enabled = false;
};
} // namespace Almanex
