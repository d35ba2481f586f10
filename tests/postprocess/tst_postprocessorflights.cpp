/*
 * Checks how flight data is cleaned up after extraction: the speed test, the normalizing of single
 * flights and of whole flight reservations. Most slots build a Flight from airports and times, run
 * it through PostprocessorFlights and compare selected members with the expected ones. Airport
 * codes and names are looked up in the airport database, which supplies zones, countries and
 * coordinates, so the expected values depend on its contents. The last test writes boarding passes
 * with a test helper and checks which booking reference and seat end up in the reservation.
 */
#include "knowledgedb/airportdb.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/ticket.h"
#include "postprocess/aviationutil.h"
#include "postprocess/extractorutil.h"
#include "postprocess/postprocessorflights.h"
#include "shared/boardingpasswriter.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;

namespace {
Airport airport(const QString &code, const QString &name = {})
{
    Airport a;
    a.setIataCode(code);
    a.setName(name);
    return a;
}

// Passing {} for a time gives an invalid QDateTime, which rows use when times do not matter to
// them.
Flight flight(const Airport &from, const Airport &to, const QDateTime &departure, const QDateTime &arrival)
{
    Flight f;
    f.setDepartureAirport(from);
    f.setArrivalAirport(to);
    f.setDepartureTime(departure);
    f.setArrivalTime(arrival);
    return f;
}

// Has no zone, as in a document that prints just the clock time. In January Berlin is one hour
// ahead of UTC and London is level with it, which the expected values below rely on.
QDateTime local(int day, int h, int m)
{
    return QDateTime(QDate(2027, 1, day), QTime(h, m));
}
} // namespace

class PostprocessorFlightsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plausibleSpeed_data()
    {
        QTest::addColumn<int>("distance");
        // The cells need the explicit qint64() because Qt Test demands the exact column type, and
        // a plain literal would be an int.
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("plausible");
        // Distances are in metres and durations in seconds. 1000 km in 3 hours is about 333 km/h
        // and passes; 700 km gives 233 km/h, too slow, and 7000 km gives 2333 km/h, too fast.
        QTest::newRow("3 h over 1000 km") << 1'000'000 << qint64(10'800) << true;
        QTest::newRow("3 h over 700 km") << 700'000 << qint64(10'800) << false;
        QTest::newRow("3 h over 7000 km") << 7'000'000 << qint64(10'800) << false;
        // The lower limit is looser for short flights: 100 km in half an hour is 200 km/h and
        // passes, though 233 km/h failed over 3 hours. 60 km, or 120 km/h, is still too slow.
        QTest::newRow("30 min over 100 km: short hops may be slow") << 100'000 << qint64(1800) << true;
        QTest::newRow("30 min over 60 km") << 60'000 << qint64(1800) << false;
        // No speed can be computed from a zero duration, so it has to be turned down rather than
        // divided by.
        QTest::newRow("no time") << 100'000 << qint64(0) << false;
        QTest::newRow("negative time") << 100'000 << qint64(-3600) << false;
    }

    void plausibleSpeed()
    {
        QFETCH(int, distance);
        QFETCH(qint64, duration);
        QFETCH(bool, plausible);
        QCOMPARE(AviationUtil::isPlausibleSpeed(distance, duration), plausible);
    }

    void normalizeFlight_data()
    {
        QTest::addColumn<Flight>("input");
        QTest::addColumn<Flight>("expected");

        const QTimeZone berlin("Europe/Berlin");
        const QTimeZone london("Europe/London");
        {
            // The clock times say 22:30 to 06:10 on one day, which would put the arrival first.
            // Moving it to 16 January gives an overnight flight, and both times also gain the zone
            // of their airport.
            const auto in = flight(airport(u"FRA"_s), airport(u"LHR"_s), local(15, 22, 30), local(15, 6, 10));
            auto out
                = flight(airport(u"FRA"_s), airport(u"LHR"_s), QDateTime(QDate(2027, 1, 15), QTime(22, 30), berlin),
                    QDateTime(QDate(2027, 1, 16), QTime(6, 10), london));
            QTest::newRow("arrival before departure moves to the next day") << in << out;
        }
        {
            // The arrival is a full day early, more than a missed midnight can explain, so the
            // date is left alone. The zones are still attached.
            const auto in = flight(airport(u"FRA"_s), airport(u"LHR"_s), local(15, 22, 30), local(14, 22, 30));
            const auto out
                = flight(airport(u"FRA"_s), airport(u"LHR"_s), QDateTime(QDate(2027, 1, 15), QTime(22, 30), berlin),
                    QDateTime(QDate(2027, 1, 14), QTime(22, 30), london));
            QTest::newRow("arrival a whole day before stays") << in << out;
        }
        {
            // An offset of 3600 seconds fits Berlin in January, so the departure gets the real
            // zone. London has offset zero then, so attaching its zone would contradict the given
            // offset, and the arrival stays as it is.
            const auto in = flight(airport(u"FRA"_s), airport(u"LHR"_s),
                QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::OffsetFromUTC, 3600),
                QDateTime(QDate(2027, 1, 15), QTime(10, 40), Qt::OffsetFromUTC, 3600));
            const auto out
                = flight(airport(u"FRA"_s), airport(u"LHR"_s), QDateTime(QDate(2027, 1, 15), QTime(10, 0), berlin),
                    QDateTime(QDate(2027, 1, 15), QTime(10, 40), Qt::OffsetFromUTC, 3600));
            QTest::newRow("an offset the airport's zone does not have is kept") << in << out;
        }
        {
            // UTC times are converted, not relabelled: 09:00 UTC becomes 10:00 in Berlin. The
            // London arrival keeps its clock time of 10:40 because the offset is zero.
            const auto in
                = flight(airport(u"FRA"_s), airport(u"LHR"_s), QDateTime(QDate(2027, 1, 15), QTime(9, 0), Qt::UTC),
                    QDateTime(QDate(2027, 1, 15), QTime(10, 40), Qt::UTC));
            const auto out
                = flight(airport(u"FRA"_s), airport(u"LHR"_s), QDateTime(QDate(2027, 1, 15), QTime(10, 0), berlin),
                    QDateTime(QDate(2027, 1, 15), QTime(10, 40), london));
            QTest::newRow("UTC converted keeping the instant") << in << out;
        }
        {
            // A gate or terminal made of dashes means there is none. The flight number loses the
            // surrounding spaces as well as its leading zeros, " 0042 " becoming "42".
            auto in = flight(airport(u"FRA"_s), airport(u"LHR"_s), {}, {});
            in.setDepartureGate(u"--"_s);
            in.setDepartureTerminal(u"-"_s);
            in.setFlightNumber(u" 0042 "_s);
            auto out = in;
            out.setDepartureGate({});
            out.setDepartureTerminal({});
            out.setFlightNumber(u"42"_s);
            QTest::newRow("dashes dropped, leading zeros stripped") << in << out;
        }
        {
            // Both spellings are recognised, ", Terminal 1" and " T5", and the name is left
            // without the separator. The airports have no code here, so the name is the sole
            // input.
            const auto in
                = flight(airport({}, u"Frankfurt, Terminal 1"_s), airport({}, u"London Heathrow T5"_s), {}, {});
            auto out = flight(airport({}, u"Frankfurt"_s), airport({}, u"London Heathrow"_s), {}, {});
            out.setDepartureTerminal(u"1"_s);
            out.setArrivalTerminal(u"5"_s);
            QTest::newRow("terminal split off the names") << in << out;
        }
        {
            // With terminal 2 already set, the "Terminal 1" in the name must not override it. The
            // input serves as its own expected value, so the name has to stay uncut.
            auto in = flight(airport({}, u"Frankfurt, Terminal 1"_s), airport({}, {}), {}, {});
            in.setDepartureTerminal(u"2"_s);
            QTest::newRow("terminal already set keeps the name whole") << in << in;
        }
    }

    void normalizeFlight()
    {
        QFETCH(Flight, input);
        QFETCH(Flight, expected);
        const auto out = PostprocessorFlights::normalizeFlight(input);
        QCOMPARE(out.departureTime(), expected.departureTime());
        // Equal date-times may still differ in zone, because == compares instants. Spec and zone
        // are therefore checked on their own, here and for the arrival.
        QCOMPARE(out.departureTime().timeSpec(), expected.departureTime().timeSpec());
        QCOMPARE(out.departureTime().timeZone(), expected.departureTime().timeZone());
        QCOMPARE(out.arrivalTime(), expected.arrivalTime());
        QCOMPARE(out.arrivalTime().timeSpec(), expected.arrivalTime().timeSpec());
        QCOMPARE(out.arrivalTime().timeZone(), expected.arrivalTime().timeZone());
        QCOMPARE(out.departureGate(), expected.departureGate());
        QCOMPARE(out.departureTerminal(), expected.departureTerminal());
        QCOMPARE(out.arrivalTerminal(), expected.arrivalTerminal());
        QCOMPARE(out.flightNumber(), expected.flightNumber());
        // An empty expected name means that the row makes no statement about the name, so it is
        // not compared.
        if (!expected.departureAirport().name().isEmpty()) {
            QCOMPARE(out.departureAirport().name(), expected.departureAirport().name());
        }
        if (!expected.arrivalAirport().name().isEmpty()) {
            QCOMPARE(out.arrivalAirport().name(), expected.arrivalAirport().name());
        }
    }

    void airportByName_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("toName");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("toCode");
        QTest::addColumn<QString>("toCountry");

        QTest::newRow("one airport of the name") << u"MUC"_s << u"London Heathrow"_s << 130 << u"LHR"_s << u"GB"_s;
        // The name fits more than one airport, so no code may be picked. What the candidates have
        // in common, the country BE, is still filled in.
        QTest::newRow("two airports of one country: the country only")
            << u"FRA"_s << u"Brussels"_s << 60 << QString() << u"BE"_s;
    }

    void airportByName()
    {
        QFETCH(QString, from);
        QFETCH(QString, toName);
        QFETCH(int, minutes);
        QFETCH(QString, toCode);
        QFETCH(QString, toCountry);
        // The arrival is the departure plus the flight time, so 130 minutes gives 12:10 UTC.
        // Keeping both in UTC avoids having to know the destination's zone, which is what the
        // lookup has yet to find.
        const auto in = flight(airport(from), airport({}, toName), QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC),
            QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC).addSecs(minutes * 60));
        const auto out = PostprocessorFlights::normalizeFlight(in);
        QCOMPARE(out.arrivalAirport().iataCode(), toCode);
        QCOMPARE(out.arrivalAirport().address().addressCountry(), toCountry);
        // Coordinates are expected exactly when a code was found; a country alone must not yield a
        // position.
        QCOMPARE(out.arrivalAirport().geo().isValid(), !toCode.isEmpty());
        QCOMPARE(out.departureAirport().geo().isValid(), true);
    }

    void airportOffset_data()
    {
        QTest::addColumn<double>("metresEast");
        QTest::addColumn<bool>("replaced");
        // The two rows sit closely on either side of 5 km, so a change of that limit by more than
        // 100 metres makes one of them fail.
        QTest::newRow("4.9 km off: kept") << 4900.0 << false;
        QTest::newRow("5.1 km off: replaced") << 5100.0 << true;
    }

    void airportOffset()
    {
        QFETCH(double, metresEast);
        QFETCH(bool, replaced);
        // Starting from the database's own position keeps the offset exact, whatever coordinates
        // are stored for FRA. At about 50 degrees north a degree of longitude is roughly 71.5 km,
        // so 5100 metres is about 0.071 degrees.
        const auto db = KnowledgeDb::coordinateForAirport(KnowledgeDb::IataCode("FRA"));
        // along the parallel: one degree of longitude is 111.32 km times cos(latitude)
        const double lon = db.longitude + metresEast / (111'320.0 * std::cos(db.latitude * M_PI / 180.0));
        auto from = airport(u"FRA"_s);
        from.setGeo(GeoCoordinates(db.latitude, lon));
        const auto out = PostprocessorFlights::normalizeFlight(flight(from, airport(u"LHR"_s), {}, {}));
        // An offset of some 0.07 degrees is far beyond what qFuzzyCompare() tolerates, so a match
        // means that the database value has replaced the given one.
        QCOMPARE(qFuzzyCompare(out.departureAirport().geo().longitude(), double(db.longitude)), replaced);
    }

    void boardingPass_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("inputNumber");
        QTest::addColumn<QString>("reservationNumber");
        QTest::addColumn<QString>("seat");

        TestSupport::BoardingPassLeg leg;
        leg.pnr = u"BCBP42"_s;
        // Copied after the reference is set, so both legs carry BCBP42 and the reference alone
        // cannot tell them apart. Route, flight number and seat do.
        TestSupport::BoardingPassLeg second = leg;
        second.from = u"LHR"_s;
        second.to = u"JFK"_s;
        second.flightNumber = u"0400"_s;
        second.seat = u"033K"_s;

        QTest::newRow("one leg: the pass's booking reference wins")
            << u"aztecCode:"_s + TestSupport::boardingPass(u"SAMPLE/JANE"_s, { leg }) << u"EMAIL1"_s << u"BCBP42"_s
            << u"12A"_s;
        // The fitting leg is placed last, so taking the first leg of the pass would give seat 033K
        // and fail.
        QTest::newRow("two legs: the matching one")
            << u"aztecCode:"_s + TestSupport::boardingPass(u"SAMPLE/JANE"_s, { second, leg }) << u"BCBP42"_s
            << u"BCBP42"_s << u"12A"_s;
        // The same pass with another booking number in the reservation: neither leg is used,
        // although one of them is for this flight. The number stays and no seat is filled in,
        // unlike with a single leg, where the pass overrides the number.
        QTest::newRow("two legs, none matching")
            << u"aztecCode:"_s + TestSupport::boardingPass(u"SAMPLE/JANE"_s, { second, leg }) << u"EMAIL1"_s
            << u"EMAIL1"_s << QString();
        // A token that cannot be read as a boarding pass must leave the reservation's number and
        // seat as they were.
        QTest::newRow("no boarding pass") << u"aztecCode:not a pass"_s << u"EMAIL1"_s << u"EMAIL1"_s << QString();
    }

    void boardingPass()
    {
        QFETCH(QString, token);
        QFETCH(QString, inputNumber);
        QFETCH(QString, reservationNumber);
        QFETCH(QString, seat);

        FlightReservation res;
        res.setReservationNumber(inputNumber);
        Person p;
        p.setName(u"Jane Sample"_s);
        res.setUnderName(p);
        auto f = flight(airport(u"FRA"_s), airport(u"LHR"_s), {}, {});
        // With both times left empty, this day is the one date the flight carries.
        f.setDepartureDay(QDate(2027, 5, 3));
        Airline airline;
        airline.setIataCode(u"LH"_s);
        f.setAirline(airline);
        f.setFlightNumber(u"902"_s);
        res.setReservationFor(f);
        Ticket ticket;
        ticket.setTicketToken(token);
        res.setReservedTicket(ticket);

        // The time passed along is 13 days before the departure day and in the same year.
        const auto out
            = PostprocessorFlights::normalizeFlightReservation(res, QDateTime(QDate(2027, 4, 20), QTime(12, 0)));
        QCOMPARE(out.reservationNumber(), reservationNumber);
        QCOMPARE(out.airplaneSeat(), seat);
    }
};

QTEST_GUILESS_MAIN(PostprocessorFlightsTest)
#include "tst_postprocessorflights.moc"
