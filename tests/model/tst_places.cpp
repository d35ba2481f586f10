/*
 * Checks how places and organizations turn their position or address into a geo: URI, and what
 * remains of a subclass held as its base. The rows of geoUri_data() give coordinates, an address
 * and the expected URI parts; geoUri() sets both inputs on an Airport and an Organization and
 * expects the same answer from them. Valid coordinates win, the address is the fallback, and with
 * neither the URL is empty.
 */
#include "model/airport.h"
#include "model/lodgingbusiness.h"
#include "model/organization.h"
#include "model/place.h"

#include <QTest>
#include <QUrlQuery>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class PlacesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geoUri_data()
    {
        QTest::addColumn<GeoCoordinates>("geo");
        QTest::addColumn<PostalAddress>("address");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hasQuery");

        PostalAddress address;
        address.setStreetAddress(u"Europaplatz 1"_s);
        address.setPostalCode(u"10557"_s);
        address.setAddressLocality(u"Berlin"_s);
        address.setAddressCountry(u"DE"_s);

        QTest::newRow("nothing known") << GeoCoordinates() << PostalAddress() << QString() << QString() << false;
        QTest::newRow("coordinates") << GeoCoordinates(52.5251, 13.3694) << PostalAddress() << u"geo"_s
                                     << u"52.5251,13.3694"_s << false;
        // Numbers keep six significant digits, not six decimals, so 52.52512345 becomes 52.5251
        // and a tiny longitude takes exponent form. The address is set too but adds no query.
        QTest::newRow("six significant digits")
            << GeoCoordinates(52.52512345, -0.000012345) << address << u"geo"_s << u"52.5251,-1.2345e-05"_s << false;
        QTest::newRow("address only") << GeoCoordinates() << address << u"geo"_s << u"0,0"_s << true;
        // One NaN makes the pair invalid; the 52.5 is then dropped and the path becomes "0,0",
        // with the address in the query.
        QTest::newRow("half coordinates fall back to the address")
            << GeoCoordinates(52.5, std::nan("")) << address << u"geo"_s << u"0,0"_s << true;
    }

    void geoUri()
    {
        QFETCH(GeoCoordinates, geo);
        QFETCH(PostalAddress, address);
        QFETCH(QString, scheme);
        QFETCH(QString, path);
        QFETCH(bool, hasQuery);

        Airport place;
        place.setGeo(geo);
        place.setAddress(address);
        Organization org;
        org.setGeo(geo);
        org.setAddress(address);

        // Copying the Airport into a Place must not change the result.
        for (const auto &uri : { place.geoUri(), Place(place).geoUri(), org.geoUri() }) {
            QCOMPARE(uri.scheme(), scheme);
            QCOMPARE(uri.path(), path);
            QCOMPARE(uri.hasQuery(), hasQuery);
            if (hasQuery) {
                // Decoded fully, since the space in "Europaplatz 1" is percent-encoded in the URL.
                const auto q = QUrlQuery(uri).queryItemValue(u"q"_s, QUrl::FullyDecoded);
                for (const auto &part : { u"Europaplatz 1"_s, u"10557"_s, u"Berlin"_s, u"DE"_s }) {
                    QVERIFY2(q.contains(part), qPrintable(q));
                }
            }
        }
        // It is computed, never stored.
        const auto mo = Place::staticMetaObject;
        QVERIFY(!mo.property(mo.indexOfProperty("geoUri")).isStored());
        QCOMPARE(mo.property(mo.indexOfProperty("geoUri")).readOnGadget(&place).toUrl(), place.geoUri());
    }

    void lodgingHeldAsOrganization()
    {
        LodgingBusiness hotel;
        hotel.setName(u"Hotel"_s);
        // The copy keeps the fields, but className() follows the static type of the handle.
        const Organization org = hotel;
        QCOMPARE(org.className(), u"Organization"_s);
        QCOMPARE(hotel.className(), u"LodgingBusiness"_s);
        QCOMPARE(org.name(), u"Hotel"_s);
    }
};

QTEST_GUILESS_MAIN(PlacesTest)
#include "tst_places.moc"
