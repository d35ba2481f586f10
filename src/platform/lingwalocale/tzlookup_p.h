#pragma once

// Decoder of the zone-tile string of the public-domain tz-lookup data: the
// world is split into 48x24 tiles, each either a zone or four sub-tiles, down
// to the zone. Header-only so that the table generator shares it.

#include <cmath>
#include <cstddef>

namespace LingwaLocale::Internal {

/** Index into the zone-id list of the tile data, or -1. */
inline int tzTileLookup(const char *tiles, std::size_t tilesSize, int idCount, double lat, double lon)
{
    if (!tiles || idCount <= 0 || std::isnan(lat) || std::isnan(lon) || lat < -90.0 || lat >= 90.0 || lon < -180.0
        || lon > 180.0) {
        return -1;
    }
    // 3136 = 56 * 56: codes from there on name zones rather than sub-tiles
    constexpr int ZoneBase = 3136;
    const auto code = [tiles, tilesSize](long pos) -> long {
        if (pos < 0 || std::size_t(pos) + 1 >= tilesSize) {
            return -1;
        }
        return 56 * long(static_cast<unsigned char>(tiles[pos])) + long(static_cast<unsigned char>(tiles[pos + 1]))
            - 1995;
    };

    double x = 48.0 * (180.0 + lon) / 360.00000000000006;
    double y = 24.0 * (90.0 - lat) / 180.00000000000003;
    long ix = long(x);
    long iy = long(y);
    long node = -1;
    long k = code(96 * iy + 2 * ix);
    for (int depth = 0; k >= 0 && k + idCount < ZoneBase; ++depth) {
        if (depth > 32) {
            return -1;
        }
        node = node + k + 1;
        y = std::fmod(2.0 * (y - double(iy)), 2.0);
        iy = long(y);
        x = std::fmod(2.0 * (x - double(ix)), 2.0);
        ix = long(x);
        k = code(8 * node + 4 * iy + 2 * ix + 2304);
    }
    if (k < 0) {
        return -1;
    }
    const long index = k + idCount - ZoneBase;
    return index >= 0 && index < idCount ? int(index) : -1;
}
} // namespace LingwaLocale::Internal
