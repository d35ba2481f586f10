/*
 * Builds geo URIs for map applications, preferring exact coordinates over an address search.
 */
#include "model/geouri.h"
#include "model/geocoordinates.h"
#include "model/postaladdress.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace Tavimo::Internal {

Addrela::Address toAddress(const PostalAddress &address)
{
    Addrela::Address a;
    a.setStreet(address.streetAddress());
    a.setPostalCode(address.postalCode());
    a.setLocality(address.addressLocality());
    a.setRegion(address.addressRegion());
    a.setCountry(address.addressCountry());
    return a;
}

QUrl geoUri(const GeoCoordinates &geo, const PostalAddress &address)
{
    QUrl url;
    if (geo.isValid()) {
        url.setScheme(u"geo"_s);
        // Six significant digits, not decimals: 52.520008 and 13.404954 give geo:52.52,13.405, and
        // 123.456789 becomes 123.457. QString::number ignores the locale, so the comma can only be
        // the separator.
        url.setPath(QString::number(geo.latitude(), 'g', 6) + u',' + QString::number(geo.longitude(), 'g', 6));
        return url;
    }
    // Nothing to locate: the URL is returned before a scheme is set, so it is still empty.
    if (address.isEmpty()) {
        return url;
    }

    url.setScheme(u"geo"_s);
    // A geo URI needs a position even for a search; 0,0 fills that slot while q carries the
    // address text.
    url.setPath(u"0,0"_s);
    QUrlQuery query;
    query.addQueryItem(
        u"q"_s, toAddress(address).formatted(Addrela::AddressFormatStyle::GeoUriQuery, QString(), QString()));
    url.setQuery(query);
    return url;
}
} // namespace Tavimo::Internal
