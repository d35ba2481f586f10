#pragma once

#include "platformexport.h"

#include <QDateTime>
#include <QtGlobal>

namespace Almanex {

/** A signed span of time, in seconds. */
class TAVIMO_PLATFORM_EXPORT Duration
{
public:
    Duration() = default;
    explicit Duration(qint64 seconds)
        : m_seconds(seconds)
    { }
    /** The span from @p start to @p end; negative when @p end is earlier, 0 when either is invalid. */
    Duration(const QDateTime &start, const QDateTime &end);

    qint64 asSeconds() const { return m_seconds; }
    /** @p start moved by this span. */
    QDateTime end(const QDateTime &start) const { return start.addSecs(m_seconds); }

    bool operator==(const Duration &other) const { return m_seconds == other.m_seconds; }
    bool operator!=(const Duration &other) const { return m_seconds != other.m_seconds; }

private:
    qint64 m_seconds = 0;
};
} // namespace Almanex
