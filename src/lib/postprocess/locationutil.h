#pragma once

#include "tavimo_export.h"

#include "model/geocoordinates.h"
#include "model/postaladdress.h"

#include <addrela/address.h>

#include <QUrl>
#include <QVariant>

namespace Tavimo {

/** Location questions about elements and places. */
namespace LocationUtil {

/** Coordinates read from a link of the recognised web-map service; invalid
 *  coordinates for any other link or when the link holds none. */
TAVIMO_EXPORT GeoCoordinates geoFromUrl(const QUrl &url);

/** How close two places must be to count as the same. */
enum Accuracy
{
    Precise = 0, ///< the same spot, within about 100 m
    SameCity = 1, ///< the same town or city
    Walkable = 2, ///< within walking distance (a larger radius for airports)
};

/** Where a reservation starts; a null variant for elements that do not move. */
TAVIMO_EXPORT QVariant departureLocation(const QVariant &res);
/** Where a reservation ends; a null variant when unknown or not applicable. */
TAVIMO_EXPORT QVariant arrivalLocation(const QVariant &res);
/** The single location of a stay, visit or event; a null variant otherwise. */
TAVIMO_EXPORT QVariant location(const QVariant &res);
/** Whether the element takes one from one place to another. */
TAVIMO_EXPORT bool isLocationChange(const QVariant &res);

/** Coordinates of a place or organisation; invalid for anything else. */
TAVIMO_EXPORT GeoCoordinates geo(const QVariant &location);
/** Address of a place or organisation; empty for anything else. */
TAVIMO_EXPORT PostalAddress address(const QVariant &location);
/** Human-readable name of a place or organisation; an airport without a name gives its IATA code. */
TAVIMO_EXPORT QString name(const QVariant &location);

/** Whether @p lhs and @p rhs denote the same place at the given accuracy. */
TAVIMO_EXPORT bool isSameLocation(const QVariant &lhs, const QVariant &rhs, Accuracy accuracy);

/** Great-circle distance in metres between two points given in degrees. */
TAVIMO_EXPORT int distance(double lat1, double lon1, double lat2, double lon2);
/** Great-circle distance in metres; both coordinates must be valid. */
TAVIMO_EXPORT int distance(const GeoCoordinates &coord1, const GeoCoordinates &coord2);

/** A "geo:" URI for the coordinates or, failing those, the address of @p location. */
TAVIMO_EXPORT QUrl geoUri(const QVariant &location);

/** @p addr as a contacts-library address. */
TAVIMO_EXPORT Addrela::Address toAddress(const PostalAddress &addr);
} // namespace LocationUtil
} // namespace Tavimo
