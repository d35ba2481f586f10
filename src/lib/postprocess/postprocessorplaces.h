#pragma once

#include "model/geocoordinates.h"
#include "model/organization.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "tavimo_export.h"

#include <QDateTime>

#include <concepts>

namespace Tavimo {

/** Clean-up of the places and organisations met in extracted elements. Every
 *  step takes a value and returns the cleaned copy; none keeps state. */
namespace PostprocessorPlaces {

/** Country as a two-letter code, white space simplified, postal code split off the locality. */
TAVIMO_EXPORT PostalAddress normalizeAddress(PostalAddress address, const GeoCoordinates &geo);

namespace Internal {
// Edit through the base handle: the private part keeps its dynamic class.
TAVIMO_TEST_EXPORT void normalizePlace(Place &place);
TAVIMO_TEST_EXPORT void normalizeOrganization(Organization &organization);
TAVIMO_TEST_EXPORT void normalizeStation(Place &station);
} // namespace Internal

/** Name, address and telephone number tidied; for Place and each place class. */
template<typename T>
requires std::derived_from<T, Place> T normalizePlace(T place)
{
    Internal::normalizePlace(place);
    return place;
}

/** As normalizePlace, for LocalBusiness, LodgingBusiness and FoodEstablishment. */
template<typename T>
requires std::derived_from<T, Organization> T normalizeOrganization(T organization)
{
    Internal::normalizeOrganization(organization);
    return organization;
}

/** A train or bus station completed from the knowledge database by its
 *  prefixed identifier (e.g. "ibnr:8000105"), then normalised as a place. */
template<typename T>
requires std::derived_from<T, Place> T normalizeStation(T station)
{
    Internal::normalizeStation(station);
    return station;
}

/** @p dt given the time zone of the place where it happens. */
TAVIMO_EXPORT QDateTime applyLocationTimeZone(const QDateTime &dt, const Place &place);
TAVIMO_EXPORT QDateTime applyLocationTimeZone(const QDateTime &dt, const Organization &organization);
} // namespace PostprocessorPlaces
} // namespace Tavimo
