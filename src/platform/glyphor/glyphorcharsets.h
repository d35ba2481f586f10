#pragma once

#include "platformexport.h"

#include <QString>

namespace Glyphor {

/** Character set helpers. */
class TAVIMO_PLATFORM_EXPORT GlyphorCharsets
{
public:
    /**
     * @p text with HTML character references resolved: named ones ("&amp;")
     * and numeric ones ("&#228;", "&#xE4;"). A reference must end with ';';
     * unknown names and numbers that are no valid Unicode scalar value stay
     * as written.
     */
    static QString resolveEntities(const QString &text);
};
} // namespace Glyphor
