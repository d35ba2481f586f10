#pragma once

#include "tavimo_export.h"

#include <QString>

namespace Tavimo {

/** What this build of the library can do, for "about" pages and bug reports. */
class TAVIMO_EXPORT ExtractorCapabilities
{
public:
    ExtractorCapabilities() = delete;

    /** Eight "label: value" lines: the engine version, the versions of the
     *  document libraries it was built with and the number of extractors. */
    static QString capabilitiesString();
};

} // namespace Tavimo
