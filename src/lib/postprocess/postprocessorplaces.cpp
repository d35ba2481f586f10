/*
 * Tidies the text fields of places and organisations and brings their addresses into one form.
 * Both base-class entry points lead to one template, which cleans name and telephone number and
 * hands the address on together with the coordinates. The address gets its country settled first,
 * from the text or else from the position, before the address parser sees it.
 */
#include "postprocess/postprocessorplaces.h"
#include "postprocess/addressparser.h"
#include "postprocess/stringutil.h"
#include "postprocess/textfields_p.h"

#include <lingwalocale/terrano.h>

#include <QLocale>

using namespace Tavimo;
using LingwaLocale::Terrano;

using Tavimo::Internal::cleaned;
using Tavimo::Internal::simplified;

// Two letters are only upper-cased, not looked up. Three letters are tried as an alpha-3 code and
// then, like longer text, as a country name. Text that resolves to nothing is returned unchanged,
// so the result may be longer than two letters.
static QString countryCode(const QString &country)
{
    if (country.size() == 2) {
        return country.toUpper();
    }
    if (country.size() < 2) {
        return country;
    }
    QString code;
    if (country.size() == 3) {
        code = Terrano::fromAlpha3(country).alpha2();
    }
    if (code.isEmpty()) {
        code = Terrano::fromName(country).alpha2();
    }
    return code.isEmpty() ? country : code;
}

PostalAddress PostprocessorPlaces::normalizeAddress(PostalAddress address, const GeoCoordinates &geo)
{
    address.setAddressCountry(countryCode(simplified(address.addressCountry())));
    address.setStreetAddress(simplified(address.streetAddress()));
    address.setPostalCode(simplified(address.postalCode()));
    address.setAddressLocality(simplified(address.addressLocality()));
    address.setAddressRegion(simplified(address.addressRegion()));

    // Reached with an empty country or one countryCode() could not resolve. A two-letter country
    // from the text is never overruled by the position.
    if (geo.isValid() && address.addressCountry().size() != 2) {
        const auto country = Terrano::fromLocation(float(geo.latitude()), float(geo.longitude()));
        if (country.isValid()) {
            address.setAddressCountry(country.alpha2());
        }
    }

    // Runs last so that the parser works on simplified fields and the settled country. Its default
    // country comes from the application's locale, so the result can differ between systems.
    AddressParser parser;
    parser.setDefaultCountry(Terrano::fromQLocale(QLocale().territory()).alpha2());
    parser.parse(address);
    return parser.result();
}

// Places and organisations share these fields, so one rule serves both.
template<typename T>
static void normalizeLocation(T &location)
{
    location.setName(cleaned(location.name()));
    location.setAddress(PostprocessorPlaces::normalizeAddress(location.address(), location.geo()));
    location.setTelephone(simplified(location.telephone()));
}

void PostprocessorPlaces::Internal::normalizePlace(Place &place)
{
    normalizeLocation(place);
}

void PostprocessorPlaces::Internal::normalizeOrganization(Organization &organization)
{
    normalizeLocation(organization);
}
