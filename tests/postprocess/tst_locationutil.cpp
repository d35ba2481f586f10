/*
 * Checks LocationUtil from the bottom up: first the distance in whole metres, then the sameness
 * test that uses coordinates, addresses and names, and then the lookups that read places out of
 * reservations, variants and map links. Small factory templates build model objects with just the
 * fields a row needs and wrap them in QVariant, the form in which most of the calls take their
 * input. Data-driven slots hold the rules as rows, so a row's name says which rule its values pin
 * down. The sameness tests run each row in both argument orders, since the answer must not depend
 * on which place comes first.
 */
#include "postprocess/locationutil.h"

#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boattrip.h"
#include "model/busreservation.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/rentalcarreservation.h"
#include "model/taxireservation.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

#include <QTest>
#include <QUrlQuery>

#include <limits>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Stands for a missing coordinate or, in the URL test, for an expected failure. NaN is unequal
// even to itself, so it has to be detected with std::isnan rather than with ==.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Field values for one place, filled by position in braces. Omitted trailing fields keep their
// defaults, so { u"A"_s } is a place with a name but no position or address. To give a locality
// without a position, a row must write NaN, NaN in between.
struct Where
{
    QString name;
    double lat = NaN;
    double lon = NaN;
    QString locality = {};
    QString street = {};
    QString postalCode = {};
};

// Works for T with setName, setGeo and setAddress, which covers places as well as businesses. The
// geo and address objects are set even when they hold nothing but NaN or null strings, so
// "missing" here means an invalid value, not a setter that wasn't called.
template<typename T>
T make(const Where &w)
{
    T p;
    p.setName(w.name);
    p.setGeo(GeoCoordinates(w.lat, w.lon));
    PostalAddress addr;
    addr.setAddressLocality(w.locality);
    addr.setStreetAddress(w.street);
    addr.setPostalCode(w.postalCode);
    p.setAddress(addr);
    return p;
}

// The variant holds exactly T, and that matters: the rows expect an Airport, a TrainStation and a
// plain Place at the same distance to be judged differently.
template<typename T>
QVariant at(const Where &w)
{
    return make<T>(w);
}

// Leaves position and address unset, so the airport can be recognised by its name or its code
// alone.
Airport airport(const QString &iata, const QString &name = {})
{
    Airport a;
    a.setIataCode(iata);
    a.setName(name);
    return a;
}

// Res is named by the caller and Booked is deduced. The two aren't checked against each other,
// which lets a row put a TrainTrip into a FlightReservation.
template<typename Res, typename Booked>
QVariant reservationFor(const Booked &booked)
{
    Res res;
    res.setReservationFor(booked);
    return res;
}

// A rental car has two places of its own instead of a booked object, so reservationFor() doesn't
// fit it.
QVariant rentalCar(const Place &pickup, const Place &dropoff)
{
    RentalCarReservation res;
    res.setPickupLocation(pickup);
    res.setDropoffLocation(dropoff);
    return res;
}

// Offsets to the north of 52.0 N, 13.0 E; one degree of latitude is 111,195 m here.
constexpr double Lat0 = 52.0;
constexpr double Lon0 = 13.0;
constexpr double Lat50m = 52.00045;
constexpr double Lat150m = 52.00135;
constexpr double Lat1500m = 52.0135;
constexpr double Lat10km = 52.09;
constexpr double Lat60km = 52.54;
} // namespace

// Qt Test runs each private slot as a test. A slot X with a partner X_data runs once per row made
// there. The pair is tied together by column names and types at run time, not by the compiler:
// every QFETCH must repeat the name and type of an addColumn, and the values of a row must follow
// the order of the columns.
class LocationUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDistance_data()
    {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<int>("expected");

        // Half the circumference of a 6371 km sphere, truncated.
        constexpr int halfWay = 20'015'086;

        QTest::newRow("identical points") << 52.5251 << 13.3694 << 52.5251 << 13.3694 << 0;
        // The result is cut to whole metres, not rounded: 6,371,000 m x pi / 180 is 111,194.93 m,
        // which gives 111,194.
        QTest::newRow("one degree along the equator") << 0.0 << 0.0 << 0.0 << 1.0 << 111'194;
        QTest::newRow("one degree along a meridian") << 10.0 << 20.0 << 11.0 << 20.0 << 111'194;
        QTest::newRow("order of the points does not matter") << 11.0 << 20.0 << 10.0 << 20.0 << 111'194;
        QTest::newRow("antipodes on the equator") << 0.0 << 0.0 << 0.0 << 180.0 << halfWay;
        QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0 << halfWay;
        // In the haversine formula the term under the root is 1 for antipodes. Rounding can lift
        // it slightly above 1, where asin yields NaN, so this row demands that the result still be
        // half the circumference.
        QTest::newRow("antipodes where rounding exceeds one") << -82.0 << -130.0 << 82.0 << 50.0 << halfWay;
        // The opposite longitude is 13.3694 - 180 = -166.6306, so the difference in longitude is a
        // full 180 degrees across the sign change.
        QTest::newRow("antipodes across the date line") << 52.5251 << 13.3694 << -52.5251 << -166.6306 << halfWay;
        // Latitude 100 at longitude 0 is latitude 80 at longitude 180. The two haversine terms,
        // about 0.0302 and -0.0302, cancel, and rounding can leave a sum just below zero, whose
        // square root would be NaN.
        QTest::newRow("same point past the pole, rounding below zero") << 100.0 << 0.0 << 80.0 << 180.0 << 0;
    }
    void testDistance()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(int, expected);

        QCOMPARE(LocationUtil::distance(lat1, lon1, lat2, lon2), expected);
        // The overload for GeoCoordinates must give the same metres as the one for plain numbers.
        QCOMPARE(LocationUtil::distance(GeoCoordinates(lat1, lon1), GeoCoordinates(lat2, lon2)), expected);
    }

    // One bad coordinate out of four must be enough. Infinity belongs here too, because its sine
    // and cosine are NaN, and converting NaN to int has no defined result.
    void testDistanceOfNoPosition_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");

        QTest::newRow("NaN latitude") << NaN << 13.0;
        QTest::newRow("NaN longitude") << 52.0 << NaN;
        QTest::newRow("infinite latitude") << std::numeric_limits<double>::infinity() << 13.0;
        QTest::newRow("infinite longitude") << 52.0 << -std::numeric_limits<double>::infinity();
    }
    void testDistanceOfNoPosition()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);

        // Never near anything, so no sameness or plausibility test can pass on it.
        QCOMPARE(LocationUtil::distance(lat, lon, 52.0, 13.0), std::numeric_limits<int>::max());
        // The bad position is tried as the second point as well, against the same valid one.
        QCOMPARE(LocationUtil::distance(52.0, 13.0, lat, lon), std::numeric_limits<int>::max());
    }

    // The rows go from strong to weak evidence. With two positions the distance decides, apart
    // from a middle range where SameCity also looks at localities and names. Without a position on
    // both sides, addresses are compared, and names count where the addresses settle nothing.
    void testIsSameLocation_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<bool>("expected");

        using L = LocationUtil::Accuracy;

        QTest::newRow("50 m apart is precise")
            << at<Place>({ u"A"_s, Lat0, Lon0 }) << at<Place>({ u"B"_s, Lat50m, Lon0 }) << int(L::Precise) << true;
        // Both places are called "A", so this also shows that equal names don't make up for too
        // great a distance.
        QTest::newRow("150 m apart is not precise")
            << at<Place>({ u"A"_s, Lat0, Lon0 }) << at<Place>({ u"A"_s, Lat150m, Lon0 }) << int(L::Precise) << false;
        QTest::newRow("150 m apart is walkable")
            << at<Place>({ u"A"_s, Lat0, Lon0 }) << at<Place>({ u"B"_s, Lat150m, Lon0 }) << int(L::Walkable) << true;
        QTest::newRow("airports 1.5 km apart are walkable")
            << at<Airport>({ u"A"_s, Lat0, Lon0 }) << at<Airport>({ u"B"_s, Lat1500m, Lon0 }) << int(L::Walkable)
            << true;
        // One airport in the pair is enough for the wider walking range. The next row has the same
        // 1.5 km between two stations and expects false.
        QTest::newRow("airport and station 1.5 km apart are walkable")
            << at<Airport>({ u"A"_s, Lat0, Lon0 }) << at<TrainStation>({ u"B"_s, Lat1500m, Lon0 }) << int(L::Walkable)
            << true;
        QTest::newRow("stations 1.5 km apart are not walkable")
            << at<TrainStation>({ u"A"_s, Lat0, Lon0 }) << at<TrainStation>({ u"A"_s, Lat1500m, Lon0 })
            << int(L::Walkable) << false;
        QTest::newRow("airports 1.5 km apart are the same city")
            << at<Airport>({ u"A"_s, Lat0, Lon0 }) << at<Airport>({ u"B"_s, Lat1500m, Lon0 }) << int(L::SameCity)
            << true;
        QTest::newRow("stations 1.5 km apart are the same city")
            << at<TrainStation>({ u"A"_s, Lat0, Lon0 }) << at<TrainStation>({ u"B"_s, Lat1500m, Lon0 })
            << int(L::SameCity) << true;

        // 10 km is near enough for one city but doesn't prove it, so from here on localities, and
        // then names, have to confirm or refute it.
        QTest::newRow("10 km, equal localities")
            << at<TrainStation>({ u"A"_s, Lat0, Lon0, u"Berlin"_s })
            << at<TrainStation>({ u"B"_s, Lat10km, Lon0, u"Berlin"_s }) << int(L::SameCity) << true;
        QTest::newRow("10 km, different localities, equal names")
            << at<TrainStation>({ u"A"_s, Lat0, Lon0, u"Berlin"_s })
            << at<TrainStation>({ u"A"_s, Lat10km, Lon0, u"Potsdam"_s }) << int(L::SameCity) << false;
        // With a locality on one side alone there is nothing to compare it with, so the station
        // names step in. Both begin with the word "Berlin", which is enough for SameCity.
        QTest::newRow("10 km, one locality missing, names share a first word")
            << at<TrainStation>({ u"Berlin Ostbahnhof"_s, Lat0, Lon0, u"Berlin"_s })
            << at<TrainStation>({ u"Berlin Südkreuz"_s, Lat10km, Lon0 }) << int(L::SameCity) << true;
        QTest::newRow("10 km, one locality missing, names differ")
            << at<TrainStation>({ u"Potsdam Hbf"_s, Lat0, Lon0, u"Potsdam"_s })
            << at<TrainStation>({ u"Berlin Südkreuz"_s, Lat10km, Lon0 }) << int(L::SameCity) << false;
        // A missing name is no evidence against a match, so the distance of 10 km stands.
        QTest::newRow("10 km, one locality and one name missing")
            << at<TrainStation>({ u"Potsdam Hbf"_s, Lat0, Lon0, u"Potsdam"_s })
            << at<TrainStation>({ QString(), Lat10km, Lon0 }) << int(L::SameCity) << true;
        // Unlike station names, the names of plain places needn't begin with a city, so their
        // difference doesn't refute the match.
        QTest::newRow("10 km, no localities, names of places that are no stations")
            << at<Place>({ u"Potsdam Hbf"_s, Lat0, Lon0 }) << at<Place>({ u"Berlin Südkreuz"_s, Lat10km, Lon0 })
            << int(L::SameCity) << true;
        // 60 km is beyond what counts as one city, and neither equal localities here nor equal
        // names in the next row can bring it back.
        QTest::newRow("60 km, equal localities")
            << at<TrainStation>({ u"A"_s, Lat0, Lon0, u"Berlin"_s })
            << at<TrainStation>({ u"A"_s, Lat60km, Lon0, u"Berlin"_s }) << int(L::SameCity) << false;
        QTest::newRow("60 km, equal names")
            << at<TrainStation>({ u"Berlin Hbf"_s, Lat0, Lon0 }) << at<TrainStation>({ u"Berlin Hbf"_s, Lat60km, Lon0 })
            << int(L::SameCity) << false;

        // Streets match when one continues the other, ignoring case: "hauptstraße 1a" begins with
        // "Hauptstraße 1". The differing names "A" and "B" don't matter once the street agrees.
        QTest::newRow("no coordinates, house number suffix")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s })
            << at<Place>({ u"B"_s, NaN, NaN, u"Berlin"_s, u"hauptstraße 1a"_s }) << int(L::Precise) << true;
        // Same streets as in the row before, so it is the postal codes alone that turn the result
        // to false.
        QTest::newRow("no coordinates, different postal codes")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s, u"10115"_s })
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1a"_s, u"10117"_s }) << int(L::Precise)
            << false;
        QTest::newRow("no coordinates, equal postal codes")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s, u"10115"_s })
            << at<Place>({ u"B"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s, u"10115"_s }) << int(L::Walkable) << true;
        QTest::newRow("no coordinates, other street, equal names")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s })
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Bahnhofstraße 1"_s }) << int(L::Precise) << false;
        QTest::newRow("no coordinates, other locality")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s })
            << at<Place>({ u"A"_s, NaN, NaN, u"Potsdam"_s, u"Hauptstraße 1"_s }) << int(L::Precise) << false;
        // Neither side has a street, so the address can't settle a precise match and the names are
        // compared, ignoring case.
        QTest::newRow("no coordinates, no street, names decide")
            << at<Place>({ u"Hotel Adlon"_s, NaN, NaN, u"Berlin"_s })
            << at<Place>({ u"HOTEL ADLON"_s, NaN, NaN, u"Berlin"_s }) << int(L::Precise) << true;
        QTest::newRow("no coordinates, same city by locality")
            << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s }) << at<Place>({ u"B"_s, NaN, NaN, u"berlin"_s })
            << int(L::SameCity) << true;
        QTest::newRow("no coordinates, localities outweigh names")
            << at<Place>({ u"Hbf"_s, NaN, NaN, u"Berlin"_s }) << at<Place>({ u"Hbf"_s, NaN, NaN, u"Potsdam"_s })
            << int(L::SameCity) << false;
        // A position on one side can't be measured against anything. The pair must be handled like
        // one without coordinates, not rejected for an unknown distance.
        QTest::newRow("one side without coordinates, names decide")
            << at<Airport>({ u"Berlin Brandenburg"_s, Lat0, Lon0 }) << at<Airport>({ u"Berlin Brandenburg"_s })
            << int(L::Precise) << true;

        QTest::newRow("organisation coordinates count")
            << at<LodgingBusiness>({ u"A"_s, Lat0, Lon0 }) << at<Place>({ u"B"_s, Lat50m, Lon0 }) << int(L::Precise)
            << true;
        // Neither name nor position is set, so the match rests on the code taking the place of the
        // name.
        QTest::newRow("airport without name is known by its code")
            << QVariant(airport(u"BER"_s)) << QVariant(airport(u"BER"_s)) << int(L::Precise) << true;
        // Two equal values still aren't the same location when neither is a place.
        QTest::newRow("things that are no places")
            << QVariant(Flight()) << QVariant(Flight()) << int(L::Precise) << false;
    }
    void testIsSameLocation()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(int, accuracy);
        QFETCH(bool, expected);

        // The accuracy travels through the table as int, so each row casts it to int and it is
        // cast back here.
        const auto acc = LocationUtil::Accuracy(accuracy);
        QCOMPARE(LocationUtil::isSameLocation(lhs, rhs, acc), expected);
        QCOMPARE(LocationUtil::isSameLocation(rhs, lhs, acc), expected);
    }

    // Names go in without position or address, so they alone decide the result.
    void testNameComparison_data()
    {
        QTest::addColumn<QString>("lhs");
        QTest::addColumn<QString>("rhs");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<bool>("expected");

        using L = LocationUtil::Accuracy;

        QTest::newRow("case only") << u"BERLIN HBF"_s << u"berlin hbf"_s << int(L::Precise) << true;
        // A generic station word at the end may be missing on one side. "Tegel", three rows
        // further down, is no such word and makes a different place.
        QTest::newRow("suffix Hbf") << u"Berlin"_s << u"Berlin Hbf"_s << int(L::Precise) << true;
        QTest::newRow("suffix Hauptbahnhof") << u"Berlin Hauptbahnhof"_s << u"berlin"_s << int(L::Walkable) << true;
        QTest::newRow("suffix Bahnhof") << u"Köln"_s << u"Köln Bahnhof"_s << int(L::Precise) << true;
        QTest::newRow("other suffix word") << u"Berlin"_s << u"Berlin Tegel"_s << int(L::Precise) << false;
        QTest::newRow("punctuation and case ignored")
            << u"Halle (Saale) Hbf"_s << u"halle saale hbf"_s << int(L::Precise) << true;
        QTest::newRow("punctuation ignored before a suffix word")
            << u"Halle (Saale)"_s << u"Halle Saale Hbf"_s << int(L::Precise) << true;
        // "Zürich" has to match both "Zuerich" here and "Zurich" in the next row, so a single way
        // of replacing the ü isn't enough.
        QTest::newRow("ASCII transliteration") << u"Zürich HB"_s << u"Zuerich HB"_s << int(L::Precise) << true;
        QTest::newRow("diacritics dropped") << u"Zürich HB"_s << u"Zurich HB"_s << int(L::Precise) << true;
        QTest::newRow("capital with diacritic") << u"Île de France"_s << u"ILE-DE-FRANCE"_s << int(L::Precise) << true;
        QTest::newRow("shared first word, precise")
            << u"Berlin Ostbahnhof"_s << u"Berlin Südkreuz"_s << int(L::Precise) << false;
        QTest::newRow("shared first word, walkable")
            << u"Berlin Ostbahnhof"_s << u"Berlin Südkreuz"_s << int(L::Walkable) << false;
        QTest::newRow("shared first word, same city")
            << u"Berlin Ostbahnhof"_s << u"Berlin Südkreuz"_s << int(L::SameCity) << true;
        // The first words agree only once ü is written as ue, so the shared-word rule has to work
        // on converted names too.
        QTest::newRow("shared first word after transliteration")
            << u"München Ost"_s << u"Muenchen Pasing"_s << int(L::SameCity) << true;
        // Both begin with "Ber", but a common start counts only if it is a whole word.
        QTest::newRow("differ inside the first word") << u"Bern"_s << u"Berlin"_s << int(L::SameCity) << false;
        QTest::newRow("prefix, same city") << u"Frankfurt"_s << u"Frankfurt Flughafen"_s << int(L::SameCity) << true;
        QTest::newRow("prefix, walkable") << u"Frankfurt"_s << u"Frankfurt Flughafen"_s << int(L::Walkable) << false;
        // Long names may arrive cut off. "Frankfurt(M) Flug" has 17 characters and stops inside
        // "Flughafen", so it is taken as the shortened form of the longer name.
        QTest::newRow("name cut off inside a word")
            << u"Frankfurt(M) Flughafen Fernbf"_s << u"Frankfurt(M) Flug"_s << int(L::Precise) << true;
        // The shorter name ends with a complete word, so it may well be a name of its own and
        // isn't treated as cut off.
        QTest::newRow("name cut off at a word end")
            << u"Frankfurt(M) Flughafen Regionalbf"_s << u"Frankfurt(M) Flughafen"_s << int(L::Precise) << false;
        // This prefix also stops inside a word but has just 16 characters, one fewer than the one
        // accepted above, and is too short to pass for a cut-off name.
        QTest::newRow("prefix shorter than a cut-off name")
            << u"Frankfurt(M) Flughafen"_s << u"Frankfurt(M) Flu"_s << int(L::Precise) << false;
        QTest::newRow("one name empty") << u"Berlin"_s << QString() << int(L::SameCity) << false;
        // Two empty names are equal as strings but say nothing about the place, so they must not
        // match.
        QTest::newRow("both names empty") << QString() << QString() << int(L::SameCity) << false;
    }
    void testNameComparison()
    {
        QFETCH(QString, lhs);
        QFETCH(QString, rhs);
        QFETCH(int, accuracy);
        QFETCH(bool, expected);

        const auto acc = LocationUtil::Accuracy(accuracy);
        const QVariant l = at<TrainStation>({ lhs });
        const QVariant r = at<TrainStation>({ rhs });
        QCOMPARE(LocationUtil::isSameLocation(l, r, acc), expected);
        QCOMPARE(LocationUtil::isSameLocation(r, l, acc), expected);
    }

    // Each row states all three places and the change flag, so a reservation with a departure is
    // also checked for having no single location, and the reverse.
    void testReservationLocations_data()
    {
        QTest::addColumn<QVariant>("res");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("isChange");
        // A null text expects a null variant, an empty one a place without name.

        Flight flight;
        // The departure airport has just a code and the arrival airport has both, so one row
        // covers the fallback to the code and the preference for the name.
        flight.setDepartureAirport(airport(u"FRA"_s));
        flight.setArrivalAirport(airport(u"BER"_s, u"Berlin Brandenburg"_s));
        QTest::newRow("flight") << reservationFor<FlightReservation>(flight) << u"FRA"_s << u"Berlin Brandenburg"_s
                                << QString() << true;
        // The booked object has the wrong type, so no place can be read from it. It still counts
        // as a change of location, because that follows from the kind of reservation here.
        QTest::newRow("flight reservation booking no flight")
            << reservationFor<FlightReservation>(TrainTrip()) << QString() << QString() << QString() << true;

        TrainTrip train;
        train.setDepartureStation(make<TrainStation>({ u"Berlin Hbf"_s }));
        train.setArrivalStation(make<TrainStation>({ u"Hamburg Hbf"_s }));
        QTest::newRow("train") << reservationFor<TrainReservation>(train) << u"Berlin Hbf"_s << u"Hamburg Hbf"_s
                               << QString() << true;

        BusTrip bus;
        bus.setDepartureBusStop(make<BusStation>({ u"ZOB"_s }));
        bus.setArrivalBusStop(make<BusStation>({ u"Dresden"_s }));
        QTest::newRow("bus") << reservationFor<BusReservation>(bus) << u"ZOB"_s << u"Dresden"_s << QString() << true;

        BoatTrip boat;
        boat.setDepartureBoatTerminal(make<BoatTerminal>({ u"Kiel"_s }));
        boat.setArrivalBoatTerminal(make<BoatTerminal>({ u"Oslo"_s }));
        QTest::newRow("boat") << reservationFor<BoatReservation>(boat) << u"Kiel"_s << u"Oslo"_s << QString() << true;

        TaxiReservation taxi;
        taxi.setPickupLocation(make<Place>({ u"Hotel"_s }));
        // Only the pickup place is known. The missing arrival must come back as a null variant,
        // and the ride is a change of location all the same.
        QTest::newRow("taxi has no arrival") << QVariant(taxi) << u"Hotel"_s << QString() << QString() << true;

        const auto station = make<Place>({ u"Station"_s, Lat0, Lon0 });
        // The return place is 50 m from the pickup under the same name, so it counts as the same
        // place and the rental is no change of location. The single location of a rental is its
        // pickup place.
        QTest::newRow("rental car returned where picked up")
            << rentalCar(station, make<Place>({ u"Station"_s, Lat50m, Lon0 })) << u"Station"_s << u"Station"_s
            << u"Station"_s << false;
        QTest::newRow("rental car returned elsewhere")
            << rentalCar(station, make<Place>({ u"Airport"_s, Lat10km, Lon0 })) << u"Station"_s << u"Airport"_s
            << u"Station"_s << true;
        // The return place exists but has no name, hence u""_s, which is empty but not null.
        // Despite the 10 km between the two, no change is expected.
        QTest::newRow("rental car with unnamed return place")
            << rentalCar(station, make<Place>({ QString(), Lat10km, Lon0 })) << u"Station"_s << u""_s << u"Station"_s
            << false;

        QTest::newRow("lodging") << reservationFor<LodgingReservation>(make<LodgingBusiness>({ u"Hotel Adlon"_s }))
                                 << QString() << QString() << u"Hotel Adlon"_s << false;
        QTest::newRow("restaurant") << reservationFor<FoodEstablishmentReservation>(
            make<FoodEstablishment>({ u"Borchardt"_s }))
                                    << QString() << QString() << u"Borchardt"_s << false;

        Event event;
        // The place of an event sits one level deeper than that of a hotel or restaurant: the
        // reservation books the event, and the event holds the location.
        event.setLocation(make<Place>({ u"Philharmonie"_s }));
        QTest::newRow("event") << reservationFor<EventReservation>(event) << QString() << QString() << u"Philharmonie"_s
                               << false;

        TouristAttractionVisit visit;
        visit.setTouristAttraction(make<TouristAttraction>({ u"Pergamonmuseum"_s }));
        QTest::newRow("attraction visit") << QVariant(visit) << QString() << QString() << u"Pergamonmuseum"_s << false;

        QTest::newRow("not a reservation") << QVariant(Person()) << QString() << QString() << QString() << false;
        QTest::newRow("null variant") << QVariant() << QString() << QString() << QString() << false;
    }
    void testReservationLocations()
    {
        QFETCH(QVariant, res);
        QFETCH(QString, departure);
        QFETCH(QString, arrival);
        QFETCH(QString, location);
        QFETCH(bool, isChange);

        // A failing QCOMPARE returns from this lambda, not from the test slot. The later checks
        // still run, so one bad row can report several failures.
        const auto check = [](const QVariant &place, const QString &expected) {
            // Compared separately because QString treats null and empty as equal, so the name
            // check below can't tell a missing place from an unnamed one.
            QCOMPARE(place.isNull(), expected.isNull());
            QCOMPARE(LocationUtil::name(place), expected);
        };
        check(LocationUtil::departureLocation(res), departure);
        check(LocationUtil::arrivalLocation(res), arrival);
        check(LocationUtil::location(res), location);
        QCOMPARE(LocationUtil::isLocationChange(res), isChange);
    }

    void testPlaceFields_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("hasGeo");
        QTest::addColumn<QString>("locality");
        QTest::addColumn<QString>("name");

        QTest::newRow("place") << at<Place>({ u"A"_s, Lat0, Lon0, u"Berlin"_s }) << true << u"Berlin"_s << u"A"_s;
        QTest::newRow("station") << at<TrainStation>({ u"A"_s, Lat0, Lon0, u"Berlin"_s }) << true << u"Berlin"_s
                                 << u"A"_s;
        QTest::newRow("airport with name and code")
            << QVariant(airport(u"BER"_s, u"Berlin Brandenburg"_s)) << false << QString() << u"Berlin Brandenburg"_s;
        QTest::newRow("airport without name") << QVariant(airport(u"BER"_s)) << false << QString() << u"BER"_s;
        QTest::newRow("business") << at<LodgingBusiness>({ u"Hotel"_s, Lat0, Lon0, u"Berlin"_s }) << true << u"Berlin"_s
                                  << u"Hotel"_s;
        // The variant's type is Organization itself, not FoodEstablishment, so the lookups must
        // accept the base type and not just the concrete businesses.
        QTest::newRow("business held as organisation")
            << QVariant(Organization(make<FoodEstablishment>({ u"Grill"_s, Lat0, Lon0, u"Berlin"_s }))) << true
            << u"Berlin"_s << u"Grill"_s;
        QTest::newRow("no place") << QVariant(Person()) << false << QString() << QString();
    }
    void testPlaceFields()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, hasGeo);
        QFETCH(QString, locality);
        QFETCH(QString, name);

        const auto geo = LocationUtil::geo(value);
        QCOMPARE(geo.isValid(), hasGeo);
        // Every row with a position uses Lat0 and Lon0, which is why they are fixed here. A row
        // with another position would need columns for it.
        if (hasGeo) {
            QCOMPARE(geo.latitude(), Lat0);
            QCOMPARE(geo.longitude(), Lon0);
        }
        QCOMPARE(LocationUtil::address(value).addressLocality(), locality);
        QCOMPARE(LocationUtil::name(value), name);
    }

    void testGeoUri_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");

        // The locality is set as well, yet the query stays empty: coordinates alone describe the
        // place, latitude first.
        QTest::newRow("coordinates") << at<Place>({ u"A"_s, 52.5251, 13.3694, u"Berlin"_s }) << u"52.5251,13.3694"_s
                                     << QString();
        QTest::newRow("organisation coordinates")
            << at<LodgingBusiness>({ u"A"_s, 52.5251, 13.3694 }) << u"52.5251,13.3694"_s << QString();
        // Without a position the path is the placeholder 0,0 and the address moves into the q item
        // on one line, as street, then postal code and locality.
        QTest::newRow("address only") << at<Place>({ u"A"_s, NaN, NaN, u"Berlin"_s, u"Hauptstraße 1"_s, u"10115"_s })
                                      << u"0,0"_s << u"Hauptstraße 1, 10115 Berlin"_s;
    }
    void testGeoUri()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, path);
        QFETCH(QString, query);

        const auto url = LocationUtil::geoUri(value);
        QCOMPARE(url.scheme(), u"geo"_s);
        QCOMPARE(url.path(), path);
        // Fully decoded, so that spaces and the ß compare as plain text. A URL without a q item
        // yields an empty string, which equals the null QString of the rows above.
        QCOMPARE(QUrlQuery(url).queryItemValue(u"q"_s, QUrl::FullyDecoded), query);
    }

    // With neither position nor address the URL must be empty, not a geo URI pointing at 0,0.
    void testGeoUriWithoutLocation()
    {
        QVERIFY(LocationUtil::geoUri(QVariant(Place())).isEmpty());
        QVERIFY(LocationUtil::geoUri(QVariant(Person())).isEmpty());
    }

    void testGeoFromUrl_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");

        // The part after the at-sign has three values, of which the first two are read as latitude
        // and longitude.
        QTest::newRow("at-sign in the path")
            << QUrl(u"https://www.google.com/maps/place/Tour/@48.858,2.294,17z"_s) << 48.858 << 2.294;
        QTest::newRow("point in the query")
            << QUrl(u"https://maps.google.de/maps?q=-33.857,151.215"_s) << -33.857 << 151.215;
        // The path has the same form as in the first row, so the host alone causes the rejection.
        QTest::newRow("other host") << QUrl(u"https://maps.example.org/place/@48.858,2.294,17z"_s) << NaN << NaN;
        QTest::newRow("no point") << QUrl(u"https://www.google.com/maps/place/Tour"_s) << NaN << NaN;
    }
    void testGeoFromUrl()
    {
        QFETCH(QUrl, url);
        QFETCH(double, lat);
        QFETCH(double, lon);

        const auto geo = LocationUtil::geoFromUrl(url);
        // A NaN latitude in the row means that no position may be found, and the coordinates are
        // then not compared.
        QCOMPARE(geo.isValid(), !std::isnan(lat));
        if (geo.isValid()) {
            QCOMPARE(geo.latitude(), lat);
            QCOMPARE(geo.longitude(), lon);
        }
    }

    // The five inputs all differ, so two swapped fields would show up. An address without content
    // must stay empty after the conversion.
    void testToAddress()
    {
        PostalAddress in;
        in.setStreetAddress(u"Hauptstraße 1"_s);
        in.setPostalCode(u"10115"_s);
        in.setAddressLocality(u"Berlin"_s);
        in.setAddressRegion(u"BE"_s);
        in.setAddressCountry(u"DE"_s);

        const auto out = LocationUtil::toAddress(in);
        QCOMPARE(out.street(), u"Hauptstraße 1"_s);
        QCOMPARE(out.postalCode(), u"10115"_s);
        QCOMPARE(out.locality(), u"Berlin"_s);
        QCOMPARE(out.region(), u"BE"_s);
        QCOMPARE(out.country(), u"DE"_s);
        QVERIFY(LocationUtil::toAddress(PostalAddress()).isEmpty());
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because a class with Q_OBJECT is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(LocationUtilTest)

#include "tst_locationutil.moc"
