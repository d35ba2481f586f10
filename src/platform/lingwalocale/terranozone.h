#pragma once

#include "platformexport.h"

#include "lingwalocale/terrano.h"

namespace LingwaLocale {

/** Time zones by location. */
class TAVIMO_PLATFORM_EXPORT TerranoZone
{
public:
    /** IANA id of the zone at a coordinate (degrees), or null. Static storage. */
    static const char *fromLocation(float latitude, float longitude);
    /** The country a zone belongs to; invalid for none or an unknown id. */
    static Terrano country(const char *ianaId);
};
} // namespace LingwaLocale
