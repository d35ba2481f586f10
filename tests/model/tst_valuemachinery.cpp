/*
 * Checks the copy-on-write machinery shared by the value types: when copies share a private, when
 * a setter detaches, and how equality and order are decided. privatePointer() is the probe for
 * sharing; equal pointers mean that no clone was made. Several tests copy a subclass into its base
 * type, change it there and look at it again as the subclass through asSubclass(), because a
 * detach must clone the whole private and not just the base part. The last tests repeat the type
 * and comparison rules for values held in a QVariant.
 */
#include "shared/valuetypes.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

// Values made while other globals are torn down must still work.
static struct MadeAtExit
{
    // Runs after main() has returned, when test macros can no longer report, so a failure aborts
    // the process. The setter on the base copy also forces a clone of a FlightReservation private
    // at that point.
    ~MadeAtExit()
    {
        Person p;
        p.setName(u"late"_s);
        FlightReservation res;
        Reservation base = res;
        base.setReservationNumber(u"X"_s);
        if (p.name() != u"late"_s || base.reservationNumber() != u"X"_s) {
            std::abort();
        }
    }
} madeAtExit;

/** Reads a base-typed handle as the subclass its private really is. */
template<typename T, typename Base>
static T asSubclass(const Base &value)
{
    // Works because a handle is a single pointer, as handleIsOnePointer() checks, so both types
    // have the same layout. The private must really have been made by T or a subclass of it;
    // otherwise the getters read fields that are not there.
    return *reinterpret_cast<const T *>(&value);
}

class ValueMachineryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handleIsOnePointer()
    {
// A handle with a data member of its own would fail here, and that member would be lost on a copy
// to the base type.
#define F(Class) QCOMPARE(sizeof(Tavimo::Class), sizeof(void *));
        TAVIMO_FOR_EACH_VALUE_TYPE(F)
#undef F
    }

    void defaultsShareOnePrivate()
    {
        Person a, b;
        QCOMPARE(privatePointer(a), privatePointer(b));
        QVERIFY(a == b);
        QVERIFY(!(a < b));
        // The first change moves a off the shared default. Writing in place would change every
        // other default Person, b included.
        a.setName(u"Alice"_s);
        QVERIFY(privatePointer(a) != privatePointer(b));
        QVERIFY(b.name().isNull());
        QVERIFY(a != b);
    }

    void settingTheSameValueDoesNotDetach()
    {
        Person p;
        const Person copy = p;
        p.setName(QString());
        QCOMPARE(privatePointer(p), privatePointer(copy));

        GeoCoordinates geo;
        const auto geoCopy = geo;
        // Needs a NaN-aware comparison in the setter, as NaN == NaN is false and would cause a
        // detach on each call.
        geo.setLatitude(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(privatePointer(geo), privatePointer(geoCopy));

        Event ev;
        ev.setStartDate(QDateTime({ 2024, 5, 1 }, { 19, 0 }, QTimeZone(u"Europe/Berlin"_s.toUtf8())));
        const auto evCopy = ev;
        ev.setStartDate(QDateTime({ 2024, 5, 1 }, { 19, 0 }, QTimeZone(u"Europe/Berlin"_s.toUtf8())));
        QCOMPARE(privatePointer(ev), privatePointer(evCopy));

        Reservation res;
        // Not a copy but a second default object. The pointers can still match, because untouched
        // defaults share one private.
        const Reservation resCopy;
        res.setReservationStatus(Reservation::ReservationConfirmed);
        res.setTotalPrice(std::numeric_limits<double>::quiet_NaN());
        res.setReservationFor(QVariant());
        QCOMPARE(privatePointer(res), privatePointer(resCopy));
    }

    void emptyStringOverNullIsAChange()
    {
        Person p;
        const Person copy = p;
        p.setName(u""_s);
        QVERIFY(privatePointer(p) != privatePointer(copy));
        QVERIFY(!p.name().isNull());
        QVERIFY(p != copy);
        // Null and empty strings differ for equality but rank the same in the order. Two unequal
        // values can thus be neither less nor greater, and a container sorted by < would take them
        // for the same key.
        QVERIFY(!(p < copy));
        QVERIFY(!(copy < p));
    }

    void soleHolderChangesInPlace()
    {
        Person p;
        p.setName(u"A"_s);
        const auto before = privatePointer(p);
        // The first setter already gave p a private of its own and nobody else holds it, so the
        // second writes into it without a clone.
        p.setName(u"B"_s);
        QCOMPARE(privatePointer(p), before);
    }

    void equalValuesAreNotLess()
    {
        Person a, b;
        a.setName(u"N"_s);
        b.setName(u"N"_s);
        // Separate privates force the operators to compare fields; a shortcut on equal pointers
        // cannot answer here.
        QVERIFY(privatePointer(a) != privatePointer(b));
        QVERIFY(a == b);
        QVERIFY(!(a < b));
        QVERIFY(!(b < a));
    }

    void geoCoordinatesValidity_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("valid");
        const auto nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("both set") << 52.5 << 13.4 << true;
        // Validity depends on NaN, not on zero: 0,0 is a real position, while one missing number
        // makes the pair invalid.
        QTest::newRow("zero is a position") << 0.0 << 0.0 << true;
        QTest::newRow("longitude missing") << 52.5 << nan << false;
        QTest::newRow("latitude missing") << nan << 13.4 << false;
        QTest::newRow("none") << nan << nan << false;
    }

    void geoCoordinatesValidity()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, valid);
        const GeoCoordinates geo(latitude, longitude);
        QCOMPARE(geo.isValid(), valid);
        QCOMPARE(GeoCoordinates::staticMetaObject.property(GeoCoordinates::staticMetaObject.indexOfProperty("isValid"))
                     .readOnGadget(&geo)
                     .toBool(),
            valid);
    }

    void nanCoordinatesAreEqual()
    {
        GeoCoordinates a, b(std::nan(""), std::nan(""));
        QVERIFY(!a.isValid());
        // Equality treats NaN as equal to NaN. With the plain comparison of doubles two unset
        // positions would differ.
        QVERIFY(a == b);
    }

    void postalAddressEmptiness()
    {
        PostalAddress a;
        QVERIFY(a.isEmpty());
        a.setStreetAddress(u""_s);
        a.setPostalCode(u""_s);
        // isEmpty() asks whether there is text, so empty strings leave it true, although the
        // address no longer equals a default one.
        QVERIFY(a.isEmpty());
        QVERIFY(a != PostalAddress());
        a.setAddressCountry(u"DE"_s);
        QVERIFY(!a.isEmpty());
    }

    void dateTimesAreComparedStrictly()
    {
        const QDateTime utc({ 2024, 3, 1 }, { 12, 0 }, Qt::UTC);
        const QDateTime berlin = utc.toTimeZone(QTimeZone("Europe/Berlin"));
        const QDateTime paris = utc.toTimeZone(QTimeZone("Europe/Paris"));
        QCOMPARE(utc, berlin); // the same instant...
        Event a, b, c;
        a.setDoorTime(utc);
        b.setDoorTime(berlin);
        c.setDoorTime(paris);
        QVERIFY(a != b); // ...but not the same value
        // The instants are the same, so the order needs a further criterion; otherwise a and b
        // would be unequal with neither less than the other.
        QVERIFY(a < b);
        QVERIFY(!(b < a));
        // Berlin and Paris both show 13:00 at UTC+1 on this date, so the zone itself has to take
        // part in the comparison.
        QVERIFY(b != c); // same offset, other zone
        Event b2;
        b2.setDoorTime(utc.toTimeZone(QTimeZone("Europe/Berlin")));
        QVERIFY(b == b2);
    }

    void variantFieldsNullAgainstValue()
    {
        Event withLocation, without;
        Place place;
        place.setName(u"Hall"_s);
        withLocation.setLocation(place);
        QVERIFY(withLocation != without);
        // A null variant and a set one are unequal but have no order, so < is false both ways.
        QVERIFY(!(withLocation < without));
        QVERIFY(!(without < withLocation));

        Event same;
        Place samePlace;
        samePlace.setName(u"Hall"_s);
        same.setLocation(samePlace);
        QVERIFY(same == withLocation);
    }

    void subclassKeepsItsFieldsThroughTheBaseHandle()
    {
        Airport airport;
        airport.setIataCode(u"TXL"_s);
        airport.setName(u"Tegel"_s);

        // Copies the handle alone: the private remains that of an Airport, while className() and
        // the variant type below follow Place.
        Place place = airport;
        QCOMPARE(place.name(), u"Tegel"_s);
        QCOMPARE(place.className(), u"Place"_s);
        const QVariant v = place;
        QVERIFY(JsonLd::holdsType<Place>(v));

        place.setName(u"Berlin Tegel"_s); // detaches through clone
        QCOMPARE(airport.name(), u"Tegel"_s);
        // The new name and the untouched code sit in the same private, so the setter on the Place
        // handle cloned an Airport. A clone of the Place part alone would have lost "TXL".
        QCOMPARE(asSubclass<Airport>(place).iataCode(), u"TXL"_s);
        QCOMPARE(asSubclass<Airport>(place).name(), u"Berlin Tegel"_s);
    }

    void reservationCloneKeepsSubclassFields()
    {
        FlightReservation flightRes;
        flightRes.setPassengerSequenceNumber(u"42"_s);
        flightRes.setAirplaneSeat(u"12A"_s);
        flightRes.setBoardingGroup(u"B"_s);

        Reservation res = flightRes;
        // res and flightRes share a private until this call, which must leave flightRes without a
        // number and carry the three flight fields over to the clone.
        res.setReservationNumber(u"XYZ123"_s);
        QVERIFY(flightRes.reservationNumber().isNull());
        QVERIFY(privatePointer(res) != privatePointer(flightRes));

        const auto changed = asSubclass<FlightReservation>(res);
        QCOMPARE(changed.passengerSequenceNumber(), u"42"_s);
        QCOMPARE(changed.airplaneSeat(), u"12A"_s);
        QCOMPARE(changed.boardingGroup(), u"B"_s);
        QCOMPARE(changed.reservationNumber(), u"XYZ123"_s);
    }

    void subclassSetterDetachesByClone()
    {
        Airport a;
        a.setName(u"Somewhere"_s);
        a.setIataCode(u"ABC"_s);
        Airport copy = a;
        copy.setIataCode(u"ABC"_s);
        QCOMPARE(privatePointer(copy), privatePointer(a));
        // The opposite direction: a setter of the subclass has to take the base fields along, so
        // the name "Somewhere" survives the detach.
        copy.setIataCode(u"XYZ"_s);
        QVERIFY(privatePointer(copy) != privatePointer(a));
        QCOMPARE(copy.name(), u"Somewhere"_s);
        QCOMPARE(a.iataCode(), u"ABC"_s);
    }

    void staticTypeDecides()
    {
        FoodEstablishment restaurant;
        const Organization org = restaurant;
        QCOMPARE(restaurant.className(), u"FoodEstablishment"_s);
        QCOMPARE(org.className(), u"Organization"_s);
        QCOMPARE(QVariant(org).metaType(), QMetaType::fromType<Organization>());
        QCOMPARE(QVariant(restaurant).metaType(), QMetaType::fromType<FoodEstablishment>());
        QCOMPARE(FoodEstablishment::typeName(), "FoodEstablishment");

        // Through the base class only the base fields count.
        FlightReservation flightRes;
        flightRes.setAirplaneSeat(u"1A"_s);
        TrainReservation trainRes;
        // The seat "1A" belongs to FlightReservation and is ignored once both sides are compared
        // as Reservation, even though the privates are of different classes.
        QVERIFY(Reservation(flightRes) == Reservation(trainRes));
        TrainStation station;
        station.setName(u"Hbf"_s);
        Place plain;
        plain.setName(u"Hbf"_s);
        QVERIFY(Place(station) == plain);
    }

    void variantTypeTests()
    {
        TrainStation station;
        station.setName(u"Berlin Hbf"_s);
        const QVariant v = station;
        QVERIFY(JsonLd::holdsType<TrainStation>(v));
        // holdsType() wants the exact type, while holdsSubtypeOf() accepts the type itself and its
        // ancestors. Code that should handle any kind of place needs the second.
        QVERIFY(!JsonLd::holdsType<Place>(v));
        QVERIFY(JsonLd::holdsSubtypeOf<Place>(v));
        QVERIFY(JsonLd::holdsSubtypeOf<TrainStation>(v));
        QVERIFY(!JsonLd::holdsSubtypeOf<Airport>(v));
        QVERIFY(!JsonLd::holdsSubtypeOf<Organization>(v));
        const auto place = JsonLd::valueAs<Place>(v);
        QCOMPARE(place.name(), u"Berlin Hbf"_s);
        // valueAs() hands out the station's own private under the base type, so nothing is copied
        // until someone writes to it.
        QCOMPARE(privatePointer(place), privatePointer(station));

        QVERIFY(!JsonLd::holdsSubtypeOf<Place>(QVariant()));
        // Null variants and plain types such as int are answered with false, so callers need not
        // check for them first.
        QVERIFY(!JsonLd::holdsSubtypeOf<Place>(QVariant(42)));
        QVERIFY(JsonLd::holdsSubtypeOf<Reservation>(QVariant(FoodEstablishmentReservation())));
        QVERIFY(JsonLd::holdsSubtypeOf<Organization>(QVariant(LodgingBusiness())));

        // A variant of another type casts to the default value.
        QCOMPARE(qvariant_cast<Person>(QVariant(station)), Person());
    }

    void deeplyNestedVariantsCompare()
    {
        // Each level once: asking less-than both ways per level made this exponential.
        const auto chain = [](const QString &leaf) {
            Reservation res;
            res.setReservationNumber(leaf);
            // Builds 40 wrappers around the leaf, and a and b differ just in the innermost number.
            // Two comparisons per level would mean about 2^40 steps, so the test would practically
            // never end.
            for (int i = 0; i < 40; ++i) {
                Reservation outer;
                outer.setReservationFor(res);
                res = outer;
            }
            return res;
        };
        const auto a = chain(u"A"_s);
        const auto b = chain(u"B"_s);
        QVERIFY(a != b);
        QVERIFY(a < b);
        QVERIFY(!(b < a));
        QVERIFY(a == chain(u"A"_s));
        Reservation merged = a;
        // The outer level holds nothing else that differs, so taking over b's nested chain makes
        // the value equal to b.
        merged.setReservationFor(b.reservationFor());
        QVERIFY(merged == b);
    }

    void variantComparisonUsesTheValueOperators()
    {
        Person a, b;
        a.setGivenName(u"A"_s);
        b.setGivenName(u"B"_s);
        // Less can come out only if QVariant reaches Person's own operators through its meta type;
        // reading the result as Unordered would break sorting of variants.
        QCOMPARE(QVariant::compare(QVariant(a), QVariant(b)), QPartialOrdering::Less);
        QVERIFY(QVariant(a) != QVariant(b));
        Person a2;
        a2.setGivenName(u"A"_s);
        // The two persons have separate privates, so the variants must compare contents here.
        QVERIFY(QVariant(a) == QVariant(a2));
    }
};

QTEST_GUILESS_MAIN(ValueMachineryTest)
#include "tst_valuemachinery.moc"
