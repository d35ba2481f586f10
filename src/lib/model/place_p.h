/*
 * Stores the fields of Place in a header of its own, so that station and attraction data classes
 * can derive from them.
 */
#pragma once

#include "model/place.h"

#include "model/datatypes_p.h"

namespace Tavimo {
class PlacePrivate : public QSharedData
{
    TAVIMO_PRIVATE_FAMILY_BASE(PlacePrivate)

    QString name;
    PostalAddress address;
    GeoCoordinates geo;
    QString telephone;
    QString identifier;

    // Last declared field first; derived classes list their own fields separately.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &PlacePrivate::identifier, &PlacePrivate::telephone, &PlacePrivate::geo,
            &PlacePrivate::address, &PlacePrivate::name };
    }
};
} // namespace Tavimo
