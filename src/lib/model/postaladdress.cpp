/*
 * Keeps a postal address as five independent strings and reports whether any of them has been
 * filled in.
 */
#include "model/postaladdress.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class PostalAddressPrivate : public QSharedData
{
public:
    QString streetAddress;
    QString addressLocality;
    QString postalCode;
    QString addressRegion;
    QString addressCountry;

    // Runs from addressCountry back to streetAddress, so the broadest part of the address comes
    // first in the tuple.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &PostalAddressPrivate::addressCountry, &PostalAddressPrivate::addressRegion,
            &PostalAddressPrivate::postalCode, &PostalAddressPrivate::addressLocality,
            &PostalAddressPrivate::streetAddress };
    }
};

TAVIMO_MAKE_VALUE(PostalAddress)
TAVIMO_MAKE_PROPERTY(PostalAddress, QString, streetAddress, setStreetAddress)
TAVIMO_MAKE_PROPERTY(PostalAddress, QString, addressLocality, setAddressLocality)
TAVIMO_MAKE_PROPERTY(PostalAddress, QString, postalCode, setPostalCode)
TAVIMO_MAKE_PROPERTY(PostalAddress, QString, addressRegion, setAddressRegion)
TAVIMO_MAKE_PROPERTY(PostalAddress, QString, addressCountry, setAddressCountry)
} // namespace Tavimo

namespace Tavimo {
// Null and zero-length strings both count as empty, but a single space does not. With just
// postalCode set to "10115" the third test fails and the result is false. A new address field
// needs its own test here.
bool PostalAddress::isEmpty() const
{
    return d->streetAddress.isEmpty() && d->addressLocality.isEmpty() && d->postalCode.isEmpty()
        && d->addressRegion.isEmpty() && d->addressCountry.isEmpty();
}
} // namespace Tavimo
