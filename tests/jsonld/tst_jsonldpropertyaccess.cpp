/*
 * Tests access by property name to typed values held in a QVariant, and the overlaying of one such
 * value on another. Reading, writing and removing are checked first, including names and types
 * that do not fit, where the value must stay as it was. The overlay rows then rely on the
 * difference between a null string, which counts as not set, and an empty one, which replaces. Two
 * small helpers build the values with that difference in mind.
 */
#include "jsonld/jsonlddocument.h"

#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/place.h"
#include "model/rentalcarreservation.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// A null argument leaves its property unset. The flight is the same for each call, so two results
// differ only in number and seat and can be overlaid without a type mismatch.
FlightReservation flightReservation(const QString &number, const QString &seat)
{
    FlightReservation res;
    Flight flight;
    flight.setFlightNumber(u"LH 123"_s);
    res.setReservationFor(flight);
    // Tests for null rather than empty, so an empty but non-null text would still be set.
    if (!number.isNull()) {
        res.setReservationNumber(number);
    }
    if (!seat.isNull()) {
        res.setAirplaneSeat(seat);
    }
    return res;
}

// Without an email argument the property receives a null string, which an overlay treats as not
// set.
Person person(const QString &name, const QString &email = {})
{
    Person p;
    p.setName(name);
    p.setEmail(email);
    return p;
}
} // namespace

class JsonLdPropertyAccessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readProperty_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("own property") << QVariant(person(u"A"_s)) << "name"_ba << QVariant(u"A"_s);
        // The lookup has to include properties declared in base classes, not just those of the
        // concrete type.
        QTest::newRow("inherited property")
            << QVariant(flightReservation(u"X1"_s, {})) << "reservationNumber"_ba << QVariant(u"X1"_s);
        // An unknown name gives an invalid QVariant, the same answer as for a value without
        // properties.
        QTest::newRow("unknown property") << QVariant(person(u"A"_s)) << "shoeSize"_ba << QVariant();
        QTest::newRow("date-time has no properties")
            << QVariant(QDateTime::currentDateTime()) << "date"_ba << QVariant();
        // Qt reports the enclosing class's meta-object for a registered enumeration. A lookup
        // going by that alone could find the name although the value is no instance of the class.
        QTest::newRow("enumeration has no properties")
            << QVariant::fromValue(Reservation::ReservationCancelled) << "reservationStatus"_ba << QVariant();
        QTest::newRow("null variant") << QVariant() << "name"_ba << QVariant();
    }

    void readProperty()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, expected);
        QCOMPARE(JsonLdDocument::readProperty(value, name.constData()), expected);
    }

    void writeProperty()
    {
        QVariant v = person(u"A"_s);
        // Shares its payload with v, so a write that skipped detaching would show up here as well.
        const QVariant copy = v;
        JsonLdDocument::writeProperty(v, "name", u"B"_s);
        QCOMPARE(v.value<Person>().name(), u"B"_s);
        QCOMPARE(copy.value<Person>().name(), u"A"_s); // the shared payload was detached

        // Writing an unknown name must neither fail nor alter the other properties.
        JsonLdDocument::writeProperty(v, "shoeSize", 44);
        QCOMPARE(v, QVariant(person(u"B"_s)));

        // A value the property cannot take leaves it unchanged.
        QVariant res = TrainReservation();
        JsonLdDocument::writeProperty(res, "provider", person(u"P"_s));
        QCOMPARE(res, QVariant(TrainReservation()));

        // A station is a place.
        TrainStation station;
        station.setName(u"Berlin Hbf"_s);
        QVariant car = RentalCarReservation();
        // The property is declared with the base type, so the station has to be converted to it,
        // and the name must survive that.
        JsonLdDocument::writeProperty(car, "pickupLocation", station);
        QCOMPARE(car.value<RentalCarReservation>().pickupLocation().name(), u"Berlin Hbf"_s);

        // Variant-typed properties take anything; the number converts to text.
        JsonLdDocument::writeProperty(res, "reservationFor", TrainTrip());
        QVERIFY(JsonLd::holdsType<TrainTrip>(res.value<TrainReservation>().reservationFor()));
        // res still equals a default reservation apart from the trip, because the earlier provider
        // write was refused.
        JsonLdDocument::writeProperty(res, "reservationNumber", 42);
        QCOMPARE(res.value<TrainReservation>().reservationNumber(), u"42"_s);
        JsonLdDocument::writeProperty(res, "totalPrice", 12.5);
        QCOMPARE(res.value<TrainReservation>().totalPrice(), 12.5);

        // An int has no properties to write to, so the variant keeps both its type and its value.
        QVariant plain = 5;
        JsonLdDocument::writeProperty(plain, "name", u"x"_s);
        QCOMPARE(plain, QVariant(5));
    }

    void removeProperty()
    {
        QVariant v = person(u"A"_s, u"a@example.org"_s);
        JsonLdDocument::removeProperty(v, "name");
        // Removing resets one property to its empty state and leaves its neighbours alone.
        QVERIFY(v.value<Person>().name().isEmpty());
        QCOMPARE(v.value<Person>().email(), u"a@example.org"_s);

        QVariant res = flightReservation(u"X"_s, {});
        JsonLdDocument::removeProperty(res, "reservationFor");
        // For a variant-typed property, removed means a null variant, not a default-constructed
        // trip.
        QVERIFY(res.value<FlightReservation>().reservationFor().isNull());
    }

    void apply_data()
    {
        QTest::addColumn<QVariant>("lhs");
        QTest::addColumn<QVariant>("rhs");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("mismatch");

        // A null on either side means there is nothing to merge, so the other side is returned
        // without a warning.
        QTest::newRow("null overlay") << QVariant(person(u"A"_s)) << QVariant() << QVariant(person(u"A"_s)) << false;
        QTest::newRow("null base") << QVariant() << QVariant(person(u"A"_s)) << QVariant(person(u"A"_s)) << false;
        // The overlay has no seat, so 12A comes from the base.
        QTest::newRow("seat number kept")
            << QVariant(flightReservation(u"X"_s, u"12A"_s)) << QVariant(flightReservation(u"X"_s, {}))
            << QVariant(flightReservation(u"X"_s, u"12A"_s)) << false;
        QTest::newRow("overlay number wins")
            << QVariant(flightReservation(u"X"_s, u"12A"_s)) << QVariant(flightReservation(u"Y"_s, {}))
            << QVariant(flightReservation(u"Y"_s, u"12A"_s)) << false;
        // The name is empty but not null and therefore replaces "A", while the null email leaves
        // the base's address in place.
        QTest::newRow("empty text replaces") << QVariant(person(u"A"_s, u"a@example.org"_s)) << QVariant(person(u""_s))
                                             << QVariant(person(u""_s, u"a@example.org"_s)) << false;
        // Unrelated types at the top level give a null result and a warning, not one of the two
        // inputs.
        QTest::newRow("different types") << QVariant(FlightReservation()) << QVariant(TrainReservation()) << QVariant()
                                         << true;
        // Date-times have no properties to go through, so the overlay replaces the whole value.
        QTest::newRow("plain values take the overlay")
            << QVariant(QDateTime({ 2024, 1, 1 }, { 1, 0 })) << QVariant(QDateTime({ 2024, 1, 2 }, { 1, 0 }))
            << QVariant(QDateTime({ 2024, 1, 2 }, { 1, 0 })) << false;

        Flight flight;
        flight.setFlightNumber(u"LH 1"_s);
        FlightReservation base;
        base.setReservationFor(flight);
        FlightReservation overlay;
        TrainTrip trip;
        trip.setTrainNumber(u"ICE 1"_s);
        overlay.setReservationFor(trip);
        overlay.setReservationNumber(u"Z"_s);
        // Only the number is taken over. The nested flight and train trip cannot be merged, so
        // that property keeps the base's flight and the rest of the overlay still applies.
        auto expected = base;
        expected.setReservationNumber(u"Z"_s);
        QTest::newRow("different trips keep the base's")
            << QVariant(base) << QVariant(overlay) << QVariant(expected) << true;

        // Nested values are overlaid member by member.
        Flight withGate;
        // Only the gate is set, so the flight number LH 1 has to come from the base and the result
        // holds both.
        withGate.setDepartureGate(u"A1"_s);
        FlightReservation gateOverlay;
        gateOverlay.setReservationFor(withGate);
        auto merged = flight;
        merged.setDepartureGate(u"A1"_s);
        FlightReservation mergedRes;
        mergedRes.setReservationFor(merged);
        QTest::newRow("nested overlay") << QVariant(base) << QVariant(gateOverlay) << QVariant(mergedRes) << false;
    }

    void apply()
    {
        QFETCH(QVariant, lhs);
        QFETCH(QVariant, rhs);
        QFETCH(QVariant, expected);
        QFETCH(bool, mismatch);
        if (mismatch) {
            // Must be registered before the call. Besides silencing the warning it demands it,
            // since Qt Test fails when an expected message does not appear.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^type mismatch during merging:"_s));
        }
        QCOMPARE(JsonLdDocument::apply(lhs, rhs), expected);
    }
};

// The values need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(JsonLdPropertyAccessTest)
#include "tst_jsonldpropertyaccess.moc"
