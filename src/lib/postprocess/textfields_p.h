#pragma once

#include "postprocess/stringutil.h"

#include <QString>

namespace Tavimo::Internal {
// Tidying a missing text must not turn it into an empty one: absent and empty
// differ when the value is written out.

inline QString simplified(const QString &s)
{
    return s.isEmpty() ? s : s.simplified();
}

inline QString trimmed(const QString &s)
{
    return s.isEmpty() ? s : s.trimmed();
}

inline QString cleaned(const QString &s)
{
    return s.isEmpty() ? s : StringUtil::cleanText(s);
}
} // namespace Tavimo::Internal
