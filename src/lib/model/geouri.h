#pragma once

#include "tavimo_export.h"

#include <addrela/address.h>

#include <QUrl>

namespace Tavimo {
class GeoCoordinates;
class PostalAddress;

namespace Internal {
/** A "geo:" URI from coordinates when they are valid, else from a non-empty
 *  address as search query; an empty URL when neither is known. */
TAVIMO_TEST_EXPORT QUrl geoUri(const GeoCoordinates &geo, const PostalAddress &address);
/** The address as the contacts library's value. */
TAVIMO_TEST_EXPORT Addrela::Address toAddress(const PostalAddress &address);
} // namespace Internal
} // namespace Tavimo
