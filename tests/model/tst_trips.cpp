/*
 * Checks how trips find their departure day when none is stored, and what default trips and
 * vehicles contain. A stored day comes first, then the date of the departure time and, for a
 * Flight, the date of the boarding time. Each row of departureDay_data() therefore has two
 * expected days, flightDay for Flight and tripDay for TrainTrip and BusTrip, which are given no
 * boarding time.
 */
#include "shared/valuetypes.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class TripsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void departureDay_data()
    {
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QDateTime>("departureTime");
        QTest::addColumn<QDateTime>("boardingTime");
        QTest::addColumn<QDate>("flightDay");
        QTest::addColumn<QDate>("tripDay");

        const QDateTime none;
        QTest::newRow("nothing") << QDate() << none << none << QDate() << QDate();
        QTest::newRow("boarding time only")
            << QDate() << none << QDateTime({ 2023, 5, 1 }, { 6, 30 }) << QDate(2023, 5, 1) << QDate();
        // A departure time in 1970 counts as unknown and gives no day; the next row shows that
        // 1971 is accepted.
        QTest::newRow("1970 is ignored") << QDate() << QDateTime({ 1970, 1, 1 }, { 0, 0 }, Qt::UTC) << none << QDate()
                                         << QDate();
        QTest::newRow("1971 counts") << QDate() << QDateTime({ 1971, 1, 1 }, { 0, 0 }, Qt::UTC) << none
                                     << QDate(1971, 1, 1) << QDate(1971, 1, 1);
        QTest::newRow("stored day wins") << QDate(2024, 2, 29) << QDateTime({ 2024, 3, 1 }, { 0, 10 }) << none
                                         << QDate(2024, 2, 29) << QDate(2024, 2, 29);
        // The day is read in the time's own zone: 00:30 in Berlin on 1 March is 23:30 UTC on 29
        // February, yet the result is 1 March.
        QTest::newRow("date in its own zone")
            << QDate() << QDateTime({ 2024, 3, 1 }, { 0, 30 }, QTimeZone("Europe/Berlin")) << none << QDate(2024, 3, 1)
            << QDate(2024, 3, 1);
        QTest::newRow("departure time before boarding time")
            << QDate() << QDateTime({ 2024, 3, 2 }, { 0, 30 }) << QDateTime({ 2024, 3, 1 }, { 23, 30 })
            << QDate(2024, 3, 2) << QDate(2024, 3, 2);
    }

    void departureDay()
    {
        QFETCH(QDate, stored);
        QFETCH(QDateTime, departureTime);
        QFETCH(QDateTime, boardingTime);
        QFETCH(QDate, flightDay);
        QFETCH(QDate, tripDay);

        Flight flight;
        flight.setDepartureTime(departureTime);
        flight.setBoardingTime(boardingTime);
        flight.setDepartureDay(stored);
        QCOMPARE(flight.departureDay(), flightDay);
        // Reading through the meta-object must give the derived day too, not the null date that is
        // stored.
        QCOMPARE(Flight::staticMetaObject.property(Flight::staticMetaObject.indexOfProperty("departureDay"))
                     .readOnGadget(&flight)
                     .toDate(),
            flightDay);

        TrainTrip train;
        train.setDepartureTime(departureTime);
        train.setDepartureDay(stored);
        QCOMPARE(train.departureDay(), tripDay);

        BusTrip bus;
        bus.setDepartureTime(departureTime);
        bus.setDepartureDay(stored);
        QCOMPARE(bus.departureDay(), tripDay);
    }

    void settingTheDerivedDayStoresNothing()
    {
        TrainTrip trip;
        trip.setDepartureTime(QDateTime({ 2024, 3, 1 }, { 8, 0 }));
        const auto copy = trip;
        // The date equals the derived one, so the setter sees no change. Had it stored the date,
        // the trip would stay at 1 March when the departure moves to the 5th below.
        trip.setDepartureDay({ 2024, 3, 1 });
        QCOMPARE(privatePointer(trip), privatePointer(copy));

        // The day keeps following the departure time.
        trip.setDepartureTime(QDateTime({ 2024, 3, 5 }, { 8, 0 }));
        QCOMPARE(trip.departureDay(), QDate(2024, 3, 5));

        // A stored day stays; a null date brings the derivation back.
        trip.setDepartureDay({ 2024, 3, 4 });
        // The stored 4 March differed from the derived 5 March, so it was kept and no longer
        // follows the departure time.
        trip.setDepartureTime(QDateTime({ 2024, 3, 6 }, { 8, 0 }));
        QCOMPARE(trip.departureDay(), QDate(2024, 3, 4));
        trip.setDepartureDay({});
        QCOMPARE(trip.departureDay(), QDate(2024, 3, 6));
    }

    void defaultVehicles()
    {
        QCOMPARE(Taxi().className(), u"Taxi"_s);
        QCOMPARE(RentalCar().className(), u"RentalCar"_s);
        QCOMPARE(BoatTrip().className(), u"BoatTrip"_s);
        QVERIFY(RentalCar().name().isNull());
        QVERIFY(RentalCar().brand() == Brand());
        QVERIFY(!BoatTrip().departureTime().isValid());
        // A nested value starts as its own type's default, so it can be read without a null check.
        QVERIFY(BoatTrip().departureBoatTerminal() == BoatTerminal());
    }
};

QTEST_GUILESS_MAIN(TripsTest)
#include "tst_trips.moc"
