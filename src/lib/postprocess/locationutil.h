#pragma once

#include "tavimo_export.h"

#include "model/geocoordinates.h"

#include <QUrl>

namespace Tavimo {

/** Location questions about elements and places. */
namespace LocationUtil {

/** Coordinates read from a link of the recognised web-map service; invalid
 *  coordinates for any other link or when the link holds none. */
TAVIMO_EXPORT GeoCoordinates geoFromUrl(const QUrl &url);
}
}
