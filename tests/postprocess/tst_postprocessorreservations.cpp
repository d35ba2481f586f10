/*
 * Runs the functions of PostprocessorReservations on persons, currencies, actions, trips, events
 * and reservations and compares the outcome with expected values. Nearly all tests take rows from
 * a _data function, build an object per row, normalise it and look at the fields concerned. Much
 * of it is about times: a local time should take the zone of the place it belongs to, for which
 * the tests use an address that names just the country DE. Other tests check that cleaning reaches
 * nested objects and that a ticket loses what its reservation already says. The tests share
 * helpers but no state.
 */
#include "postprocess/postprocessorreservations.h"

#include "model/airline.h"
#include "model/boatreservation.h"
#include "model/busreservation.h"
#include "model/cancelaction.h"
#include "model/eventreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/rentalcarreservation.h"
#include "model/reserveaction.h"
#include "model/taxireservation.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/viewaction.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace Tavimo;
using namespace Tavimo::PostprocessorReservations;
using namespace Qt::Literals::StringLiterals;

namespace {

// The variant holds the concrete type T, and that type is part of what the action tests compare.
// An empty string gives an empty QUrl, which stands for an action that leads nowhere.
template<typename T>
QVariant action(const QString &target)
{
    T a;
    a.setTarget(QUrl(target));
    return QVariant::fromValue(a);
}

// "ViewAction@https://a" per action, to compare lists at a glance
QStringList describe(const QVariantList &actions)
{
    QStringList out;
    for (const auto &v : actions) {
        // The metatype name includes the namespace, as in Tavimo::ViewAction, so only the part
        // after the last :: is kept.
        const auto name = QString::fromLatin1(v.metaType().name()).section(u"::"_s, -1);
        out.push_back(name + u'@' + JsonLd::valueAs<Action>(v).target().toString());
    }
    // Sorting makes the comparison independent of the order in which normalizeActions() returns
    // the actions. Expected lists must therefore be written in sorted order, CancelAction before
    // ViewAction. A duplicate still shows up as a second entry.
    out.sort();
    return out;
}

// A country alone is enough to get a time zone for DE, without city or coordinates.
// testDepartureDay_data() relies on this zone being Europe/Berlin.
PostalAddress germanAddress()
{
    PostalAddress a;
    a.setAddressCountry(u"DE"_s);
    return a;
}

// Same instant, time spec and zone: QDateTime's operator== compares the instant only.
bool isSameDateTime(const QDateTime &lhs, const QDateTime &rhs)
{
    if (lhs != rhs || lhs.timeSpec() != rhs.timeSpec()) {
        return false;
    }
    // The specs are already known to be equal here, so looking at one side is enough. Only
    // Qt::TimeZone values carry a named zone that has to be compared too.
    return lhs.timeSpec() != Qt::TimeZone || lhs.timeZone() == rhs.timeZone();
}
} // namespace

// Objects are built anew for each row and nothing is carried over, so rows can be added, removed
// or run singly without affecting the others.
class PostprocessorReservationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testPerson_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("familyName");
        QTest::addColumn<QString>("expectedName");

        // Honorifics are removed at either end of the name, since both MR JOHN SMITH and
        // SMITH/JOHN MRS have to work. The rows below mark the limits of this rule.
        QTest::newRow("leading honorific removed") << u"MR JOHN SMITH"_s << QString() << QString() << u"JOHN SMITH"_s;
        QTest::newRow("trailing honorific removed") << u"SMITH/JOHN MRS"_s << QString() << QString() << u"SMITH/JOHN"_s;
        // The honorific goes together with the slash in front of it, so no separator is left at
        // the end. The slash between the two names is kept.
        QTest::newRow("slash before trailing honorific")
            << u"SMITH/JOHN/MR"_s << QString() << QString() << u"SMITH/JOHN"_s;
        QTest::newRow("honorific case-insensitive") << u"Dr Anna Berg"_s << QString() << QString() << u"Anna Berg"_s;
        // Removing MR would leave only X, so a name this short is returned whole.
        QTest::newRow("too short to strip") << u"MR X"_s << QString() << QString() << u"MR X"_s;
        // MR is also the beginning of MRS. Matching it without asking for a separator behind it
        // would leave S SMITH.
        QTest::newRow("MR does not match MRS") << u"MRS SMITH"_s << QString() << QString() << u"SMITH"_s;
        QTest::newRow("honorific needs a separator") << u"MRSMITH"_s << QString() << QString() << u"MRSMITH"_s;
        QTest::newRow("white space simplified") << u"  JOHN   SMITH "_s << QString() << QString() << u"JOHN SMITH"_s;
        // A name that merely repeats the family name is rebuilt from given and family name. SMITH
        // without a given name, two rows below, has nothing to add and stays as it is.
        QTest::newRow("name equal to family name completed")
            << u"SMITH"_s << u"John"_s << u"SMITH"_s << u"John SMITH"_s;
        QTest::newRow("empty name built from parts") << QString() << u"John"_s << u"Smith"_s << u"John Smith"_s;
        QTest::newRow("no given name keeps name") << u"SMITH"_s << QString() << u"SMITH"_s << u"SMITH"_s;
        // J Smith is not the same as the family name, so it counts as a full name of its own and
        // is not replaced by John Smith.
        QTest::newRow("distinct full name kept") << u"J Smith"_s << u"John"_s << u"Smith"_s << u"J Smith"_s;
    }
    void testPerson()
    {
        QFETCH(QString, name);
        QFETCH(QString, givenName);
        QFETCH(QString, familyName);
        QFETCH(QString, expectedName);
        Person p;
        p.setName(name);
        p.setGivenName(givenName);
        p.setFamilyName(familyName);
        QCOMPARE(normalizePerson(p).name(), expectedName);
    }

    void testCurrency_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ISO code kept") << u"EUR"_s << u"EUR"_s;
        // Codes are checked and not repaired: eur is dropped, not turned into EUR.
        QTest::newRow("lower case dropped") << u"eur"_s << QString();
        QTest::newRow("too long dropped") << u"EURO"_s << QString();
        QTest::newRow("symbol dropped") << u"€"_s << QString();
        QTest::newRow("digit dropped") << u"EU1"_s << QString();
        // The check asks for three upper-case letters in the Unicode sense. It is neither limited
        // to A to Z nor a lookup in a list of currencies, so ÄÖÜ passes.
        QTest::newRow("non-ASCII upper case kept") << u"ÄÖÜ"_s << u"ÄÖÜ"_s;
        QTest::newRow("empty stays null") << QString() << QString();
    }
    void testCurrency()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const auto result = normalizeCurrency(input);
        QCOMPARE(result, expected);
        // QCOMPARE treats a null and an empty QString as equal, so this second check is needed to
        // see that a dropped currency comes back as null.
        QCOMPARE(result.isNull(), expected.isNull());
    }

    void testActions_data()
    {
        QTest::addColumn<QVariantList>("input");
        QTest::addColumn<QStringList>("expected");

        // Three actions go in and one comes out: the second view repeats the first, and the
        // reserve action gives way to a view with the same target.
        QTest::newRow("duplicate views and shadowed reserve collapse")
            << QVariantList { action<ViewAction>(u"https://a.example/"_s),
                   action<ReserveAction>(u"https://a.example/"_s), action<ViewAction>(u"https://a.example/"_s) }
            << QStringList { u"ViewAction@https://a.example/"_s };
        QTest::newRow("cancel with own target kept") << QVariantList {
            action<ViewAction>(u"https://a.example/"_s), action<CancelAction>(u"https://c.example/"_s)
        } << QStringList { u"CancelAction@https://c.example/"_s, u"ViewAction@https://a.example/"_s };
        // Only the last of the four entries is an action with a target: the first has an empty
        // one, and 42 and a Person are no actions. No view shares its target, so it stays a
        // reserve action.
        QTest::newRow("empty target and non-action removed") << QVariantList { action<CancelAction>(QString()),
            QVariant(42), QVariant::fromValue(Person()), action<ReserveAction>(u"https://r.example/"_s) }
                                                             << QStringList { u"ReserveAction@https://r.example/"_s };
        // Type and target together make a duplicate. Two cancel actions with different targets are
        // two different actions.
        QTest::newRow("same type, other targets kept") << QVariantList {
            action<CancelAction>(u"https://1.example/"_s), action<CancelAction>(u"https://2.example/"_s)
        } << QStringList { u"CancelAction@https://1.example/"_s, u"CancelAction@https://2.example/"_s };
        QTest::newRow("empty list") << QVariantList() << QStringList();
    }
    void testActions()
    {
        QFETCH(QVariantList, input);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(normalizeActions(input)), expected);
    }

    void testProgramMembership_data()
    {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<QString>("expected");
        // A programme name needs at least one letter to be kept. The dropped name must come back
        // null, which the test checks apart from its text.
        QTest::newRow("name without letters dropped") << u"---"_s << QString();
        QTest::newRow("blank name dropped") << u" "_s << QString();
        QTest::newRow("name simplified") << u"  Frequent   Flyer "_s << u"Frequent Flyer"_s;
        QTest::newRow("letters with digits kept") << u"BahnCard 50"_s << u"BahnCard 50"_s;
    }
    void testProgramMembership()
    {
        QFETCH(QString, programName);
        QFETCH(QString, expected);
        ProgramMembership m;
        m.setProgramName(programName);
        Person p;
        // The member is there to see that normalisation reaches nested objects: MR has to be gone
        // from the name afterwards.
        p.setName(u"MR JOHN SMITH"_s);
        m.setMember(p);
        m = normalizeProgramMembership(m);
        QCOMPARE(m.programName(), expected);
        QCOMPARE(m.programName().isNull(), expected.isNull());
        QCOMPARE(m.member().name(), u"JOHN SMITH"_s);
    }

    // A ticket field is removed when it only repeats the reservation, and the last three columns
    // say which fields must remain. Price and currency share one column because they are kept or
    // removed together.
    void testTicketDeduplication_data()
    {
        QTest::addColumn<QString>("ticketNumber");
        QTest::addColumn<double>("ticketPrice");
        QTest::addColumn<QString>("ticketCurrency");
        QTest::addColumn<QString>("ticketPerson");
        QTest::addColumn<bool>("numberKept");
        QTest::addColumn<bool>("priceKept");
        QTest::addColumn<bool>("personKept");

        // The values are equal only after cleaning. The reservation number has spaces around it,
        // and the names are JOHN SMITH MR on the reservation and MR JOHN SMITH on the ticket.
        // Comparing before normalising would find no repetition of number or person.
        QTest::newRow("everything repeated is removed")
            << u"ABC123"_s << 42.5 << u"EUR"_s << u"MR JOHN SMITH"_s << false << false << false;
        QTest::newRow("own number kept") << u"T-9"_s << 42.5 << u"EUR"_s << u"JOHN SMITH"_s << true << false << false;
        // The currency repeats the reservation's EUR but must stay, because 10.0 would otherwise
        // be a price without a unit.
        QTest::newRow("other price kept")
            << u"ABC123"_s << 10.0 << u"EUR"_s << u"JOHN SMITH"_s << false << true << false;
        // The number 42.5 is the same, but in CHF it is another price, so neither part may be
        // removed.
        QTest::newRow("other currency kept")
            << u"ABC123"_s << 42.5 << u"CHF"_s << u"JOHN SMITH"_s << false << true << false;
        QTest::newRow("other person kept")
            << u"ABC123"_s << 42.5 << u"EUR"_s << u"JANE DOE"_s << false << false << true;
    }
    void testTicketDeduplication()
    {
        QFETCH(QString, ticketNumber);
        QFETCH(double, ticketPrice);
        QFETCH(QString, ticketCurrency);
        QFETCH(QString, ticketPerson);
        QFETCH(bool, numberKept);
        QFETCH(bool, priceKept);
        QFETCH(bool, personKept);

        Person resPerson;
        resPerson.setName(u"JOHN SMITH MR"_s);
        Person ticketHolder;
        ticketHolder.setName(ticketPerson);
        Ticket ticket;
        ticket.setTicketNumber(ticketNumber);
        ticket.setTotalPrice(ticketPrice);
        ticket.setPriceCurrency(ticketCurrency);
        ticket.setUnderName(ticketHolder);

        TrainReservation res;
        res.setReservationNumber(u" ABC123 "_s);
        res.setTotalPrice(42.5);
        res.setPriceCurrency(u"EUR"_s);
        res.setUnderName(resPerson);
        res.setReservedTicket(ticket);

        res = normalizeReservation(res);
        QCOMPARE(res.reservationNumber(), u"ABC123"_s);
        // The ticket object itself has to remain, even in the row where number, price and person
        // are all taken out of it.
        QVERIFY(JsonLd::holdsType<Ticket>(res.reservedTicket()));
        const auto t = res.reservedTicket().value<Ticket>();
        QCOMPARE(!t.ticketNumber().isEmpty(), numberKept);
        QCOMPARE(!std::isnan(t.totalPrice()), priceKept);
        // Judged by priceKept as well: a currency left behind without its price, or the reverse,
        // fails the row.
        QCOMPARE(!t.priceCurrency().isEmpty(), priceKept);
        QCOMPARE(!t.underName().name().isEmpty(), personKept);
    }

    // A reservation can be in the name of a person or of an organisation, so the property is a
    // QVariant and the normaliser has to go by the type inside. The expected type is compared by
    // its metatype name.
    void testUnderName_data()
    {
        QTest::addColumn<QVariant>("underName");
        QTest::addColumn<QByteArray>("expectedType");
        QTest::addColumn<QString>("expectedName");

        Person person;
        person.setName(u"MR JOHN SMITH"_s);
        Organization organization;
        organization.setName(u"  Example   Travel &amp; Tours "_s);
        Airline airline;
        airline.setName(u" Example  Air "_s);
        airline.setIataCode(u"EX"_s);

        QTest::newRow("a person is normalised as a person")
            << QVariant::fromValue(person) << QByteArray(QMetaType::fromType<Person>().name()) << u"JOHN SMITH"_s;
        QTest::newRow("an organisation is kept and normalised as one")
            << QVariant::fromValue(organization) << QByteArray(QMetaType::fromType<Organization>().name())
            << u"Example Travel & Tours"_s;
        // The airline must be cleaned by the rules for organisations without being cut down to a
        // plain Organization. The type name and, in the test, the IATA code EX would show such a
        // loss.
        QTest::newRow("an airline stays an airline")
            << QVariant::fromValue(airline) << QByteArray(QMetaType::fromType<Airline>().name()) << u"Example Air"_s;
        // An empty variant comes back as a Person without a name, so after normalising underName
        // holds an object in all four rows.
        QTest::newRow("nobody becomes an empty person")
            << QVariant() << QByteArray(QMetaType::fromType<Person>().name()) << QString();
    }

    void testUnderName()
    {
        QFETCH(QVariant, underName);
        QFETCH(QByteArray, expectedType);
        QFETCH(QString, expectedName);

        EventReservation res;
        res.setUnderName(underName);
        res = normalizeReservation(res);
        QCOMPARE(QByteArray(res.underName().metaType().name()), expectedType);
        // holdsSubtypeOf() is needed because an airline is an organisation too and an exact type
        // check would miss it. The remaining rows hold a Person, whose name is read directly.
        const auto name = JsonLd::holdsSubtypeOf<Organization>(res.underName())
            ? JsonLd::valueAs<Organization>(res.underName()).name()
            : res.underName().value<Person>().name();
        QCOMPARE(name, expectedName);
        if (JsonLd::holdsType<Airline>(res.underName())) {
            QCOMPARE(res.underName().value<Airline>().iataCode(), u"EX"_s);
        }
    }

    void testReservationWithoutPriceOrPerson()
    {
        // no price on the reservation: an equal NaN must not strip the ticket's currency
        Ticket ticket;
        // The ticket has a currency but no price, like the reservation. The two currencies are
        // equal, so they alone would look like a repetition; EUR must survive all the same.
        ticket.setPriceCurrency(u"EUR"_s);
        TrainReservation res;
        res.setPriceCurrency(u"EUR"_s);
        res.setReservedTicket(ticket);
        // An explicitly empty variant, to see that a reservation of another kind than in
        // testUnderName() also ends up with a Person.
        res.setUnderName(QVariant());
        res = normalizeReservation(res);
        QVERIFY(JsonLd::holdsType<Person>(res.underName()));
        QCOMPARE(res.reservedTicket().value<Ticket>().priceCurrency(), u"EUR"_s);
        QVERIFY(std::isnan(res.totalPrice()));
    }

    // An arrival given with the departure's date but a clock time past midnight lies before the
    // departure and has to move to the next day. Trains, boats and buses follow different rules,
    // so the kind is a column of its own.
    void testOvernight_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDateTime>("departure");
        QTest::addColumn<QDateTime>("arrival");
        QTest::addColumn<QDateTime>("expectedArrival");

        const QDate d(2024, 5, 1);
        const QTimeZone berlin("Europe/Berlin");
        // Departure at 23:10 and arrival at 00:40 of the same date make the arrival 22 h 30 min
        // early. One day added makes it a trip of 1 h 30 min.
        const QDateTime depLocal(d, QTime(23, 10));
        const QDateTime arrLocal(d, QTime(0, 40));
        const QDateTime depZoned(d, QTime(23, 10), berlin);
        const QDateTime arrZoned(d, QTime(0, 40), berlin);

        QTest::newRow("train local times") << u"train"_s << depLocal << arrLocal << arrLocal.addDays(1);
        QTest::newRow("train same zone") << u"train"_s << depZoned << arrZoned << arrZoned.addDays(1);
        // For a train, one time has a zone and the other has none, so they cannot be compared
        // reliably and the arrival is left alone. The boat row with the same two values expects
        // the move.
        QTest::newRow("train mixed specs unchanged") << u"train"_s << depZoned << arrLocal << arrLocal;
        QTest::newRow("train arrival after departure unchanged") << u"train"_s << arrLocal << depLocal << depLocal;
        // 86400 seconds is exactly one day. Adding a day would only bring the arrival level with
        // the departure, so such a gap is not explained by a trip past midnight and the value
        // stays.
        QTest::newRow("train a day or more apart unchanged")
            << u"train"_s << depLocal << depLocal.addSecs(-86400) << depLocal.addSecs(-86400);
        QTest::newRow("boat mixed specs moved") << u"boat"_s << depZoned << arrLocal << arrLocal.addDays(1);
        QTest::newRow("boat local times") << u"boat"_s << depLocal << arrLocal << arrLocal.addDays(1);
        // The same times as in the first train row, but the arrival stays before the departure:
        // the correction is not made for buses.
        QTest::newRow("bus never moved") << u"bus"_s << depLocal << arrLocal << arrLocal;
    }
    void testOvernight()
    {
        QFETCH(QString, kind);
        QFETCH(QDateTime, departure);
        QFETCH(QDateTime, arrival);
        QFETCH(QDateTime, expectedArrival);

        // The trips have no stations set, so no place supplies a zone and the time specs of the
        // row survive. isSameDateTime() can then check the shifted arrival including its spec.
        QDateTime result;
        if (kind == u"train") {
            TrainTrip trip;
            trip.setDepartureTime(departure);
            trip.setArrivalTime(arrival);
            result = normalizeTrainTrip(trip).arrivalTime();
        } else if (kind == u"bus") {
            BusTrip trip;
            trip.setDepartureTime(departure);
            trip.setArrivalTime(arrival);
            result = normalizeBusTrip(trip).arrivalTime();
        } else {
            BoatTrip trip;
            trip.setDepartureTime(departure);
            trip.setArrivalTime(arrival);
            result = normalizeBoatTrip(trip).arrivalTime();
        }
        QVERIFY2(isSameDateTime(result, expectedArrival), qPrintable(result.toString(Qt::ISODate)));
    }

    // A departure dated 1970-01-01 carries only a clock time, and the day comes from the separate
    // departureDay field. The rows combine this with a station that does or does not give a zone.
    void testDepartureDay_data()
    {
        QTest::addColumn<QDateTime>("input");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("withZone");
        QTest::addColumn<QDateTime>("expected");

        const QTimeZone berlin("Europe/Berlin");
        const QDate day(2024, 5, 1);
        // Two steps are expected: 1970-01-01 08:15 becomes 2024-05-01 08:15, and then the
        // station's zone is attached with the clock unchanged.
        QTest::newRow("placeholder date replaced, zone applied")
            << QDateTime(QDate(1970, 1, 1), QTime(8, 15)) << day << true << QDateTime(day, QTime(8, 15), berlin);
        QTest::newRow("placeholder date replaced, no zone known")
            << QDateTime(QDate(1970, 1, 1), QTime(8, 15)) << day << false << QDateTime(day, QTime(8, 15));
        // 2024-04-30 is a real date, so the differing departure day does not override it. Only the
        // zone is added.
        QTest::newRow("real date kept") << QDateTime(QDate(2024, 4, 30), QTime(8, 15)) << day << true
                                        << QDateTime(QDate(2024, 4, 30), QTime(8, 15), berlin);
        // An invalid QDate gives nothing to replace the date with. The placeholder must stay, as
        // setting an invalid date would lose the clock time as well.
        QTest::newRow("no departure day keeps placeholder") << QDateTime(QDate(1970, 1, 1), QTime(8, 15)) << QDate()
                                                            << false << QDateTime(QDate(1970, 1, 1), QTime(8, 15));
        // Day and zone are both known here, but without a clock time no departure may be made up
        // from them.
        QTest::newRow("invalid time stays invalid") << QDateTime() << day << true << QDateTime();
    }
    void testDepartureDay()
    {
        QFETCH(QDateTime, input);
        QFETCH(QDate, day);
        QFETCH(bool, withZone);
        QFETCH(QDateTime, expected);

        TrainStation station;
        if (withZone) {
            station.setAddress(germanAddress());
        }
        TrainTrip trip;
        trip.setDepartureStation(station);
        trip.setDepartureTime(input);
        trip.setDepartureDay(day);
        const auto result = normalizeTrainTrip(trip).departureTime();
        // Validity is compared first, because isSameDateTime() is only meant for valid values and
        // is skipped for the invalid row.
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid()) {
            QVERIFY2(isSameDateTime(result, expected), qPrintable(result.toString(Qt::ISODate)));
        }
    }

    // An event location may be a bare address, a place or something else. The address is wrapped
    // into a Place, and the start time takes its zone from a Place only.
    void testEventLocation_data()
    {
        QTest::addColumn<QVariant>("location");
        QTest::addColumn<bool>("expectPlace");
        QTest::addColumn<bool>("expectZone");

        Place place;
        place.setAddress(germanAddress());
        LodgingBusiness hotel;
        hotel.setAddress(germanAddress());

        QTest::newRow("address becomes place with zone") << QVariant::fromValue(germanAddress()) << true << true;
        QTest::newRow("place gives zone") << QVariant::fromValue(place) << true << true;
        // The location is of the right type but has no country or coordinates, so it stays a Place
        // and the time stays local.
        QTest::newRow("place without country gives no zone") << QVariant::fromValue(Place()) << true << false;
        // The hotel has the same German address, yet it is neither turned into a Place nor used
        // for the zone: the type of the location decides, not the address in it.
        QTest::newRow("other location type left alone") << QVariant::fromValue(hotel) << false << false;
        QTest::newRow("no location") << QVariant() << false << false;
    }
    void testEventLocation()
    {
        QFETCH(QVariant, location);
        QFETCH(bool, expectPlace);
        QFETCH(bool, expectZone);

        Event ev;
        ev.setName(u"Concert &amp;  Talk"_s);
        ev.setLocation(location);
        ev.setStartDate(QDateTime(QDate(2024, 5, 1), QTime(20, 0)));
        ev = normalizeEvent(ev);
        QCOMPARE(ev.name(), u"Concert & Talk"_s);
        QCOMPARE(JsonLd::holdsType<Place>(ev.location()), expectPlace);
        if (expectPlace && JsonLd::holdsType<PostalAddress>(location)) {
            QCOMPARE(ev.location().value<Place>().address().addressCountry(), u"DE"_s);
        }
        QCOMPARE(ev.startDate().timeSpec(), expectZone ? Qt::TimeZone : Qt::LocalTime);
        // Attaching a zone must not shift the clock: 20:00 stays 20:00 in each row.
        QCOMPARE(ev.startDate().time(), QTime(20, 0));
    }

    // The rows separate a missing trip from a wrong one: a null value stays null, but an object of
    // another type, here an Event, is replaced by a TrainTrip.
    void testReservationFor_data()
    {
        QTest::addColumn<QVariant>("reservationFor");
        QTest::addColumn<bool>("expectTrip");

        TrainTrip trip;
        trip.setTrainNumber(u" ICE   123 "_s);
        QTest::newRow("trip normalised") << QVariant::fromValue(trip) << true;
        QTest::newRow("null stays null") << QVariant() << false;
        QTest::newRow("other type replaced by a trip") << QVariant::fromValue(Event()) << true;
    }
    void testReservationFor()
    {
        QFETCH(QVariant, reservationFor);
        QFETCH(bool, expectTrip);
        TrainReservation res;
        res.setReservationFor(reservationFor);
        res = normalizeTrainReservation(res);
        QCOMPARE(JsonLd::holdsType<TrainTrip>(res.reservationFor()), expectTrip);
        // Tells the null row apart from one that holds some other type, which the check above
        // alone would let pass.
        QCOMPARE(res.reservationFor().isValid(), expectTrip);
        if (JsonLd::holdsType<TrainTrip>(reservationFor)) {
            QCOMPARE(res.reservationFor().value<TrainTrip>().trainNumber(), u"ICE 123"_s);
        }
    }

    void testLodgingTimes_data()
    {
        QTest::addColumn<bool>("withHotel");
        QTest::addColumn<Qt::TimeSpec>("expectedSpec");
        QTest::newRow("hotel gives zone") << true << Qt::TimeZone;
        QTest::newRow("no hotel leaves times") << false << Qt::LocalTime;
    }
    // Only the check-in time is set. The hotel, held in reservationFor, is the one source of a
    // zone here.
    void testLodgingTimes()
    {
        QFETCH(bool, withHotel);
        QFETCH(Qt::TimeSpec, expectedSpec);
        LodgingReservation res;
        if (withHotel) {
            LodgingBusiness hotel;
            hotel.setAddress(germanAddress());
            res.setReservationFor(hotel);
        }
        res.setCheckinTime(QDateTime(QDate(2024, 5, 1), QTime(15, 0)));
        res = normalizeLodgingReservation(res);
        QCOMPARE(res.checkinTime().timeSpec(), expectedSpec);
        // Without a hotel the property must stay empty. Unlike underName, it is not filled with a
        // default object.
        QCOMPARE(res.reservationFor().isValid(), withHotel);
    }
    // The time of each reservation kind takes the zone of the place it belongs to.
    void testPlaceTimes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withPlace");
        QTest::newRow("rental car pickup and dropoff zoned") << u"rentalcar"_s << true;
        QTest::newRow("rental car without places") << u"rentalcar"_s << false;
        QTest::newRow("taxi pickup zoned") << u"taxi"_s << true;
        QTest::newRow("tourist visit zoned") << u"visit"_s << true;
        QTest::newRow("restaurant zoned") << u"restaurant"_s << true;
        QTest::newRow("restaurant missing leaves times") << u"restaurant"_s << false;
    }
    void testPlaceTimes()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withPlace);
        const QDateTime local(QDate(2024, 5, 1), QTime(10, 0));
        // Without an address this is still a Place object, and the rental car sets it as location.
        // Its times then stay local because the place has no country, not because the property is
        // missing.
        Place place;
        if (withPlace) {
            place.setAddress(germanAddress());
        }
        QList<QDateTime> times;
        if (kind == u"rentalcar") {
            RentalCarReservation res;
            res.setPickupLocation(place);
            res.setDropoffLocation(place);
            res.setPickupTime(local);
            res.setDropoffTime(local.addDays(2));
            res = normalizeRentalCarReservation(res);
            // Pickup and dropoff have a location each, so both times are collected and both must
            // get a zone.
            times = { res.pickupTime(), res.dropoffTime() };
        } else if (kind == u"taxi") {
            TaxiReservation res;
            res.setPickupLocation(place);
            res.setPickupTime(local);
            times = { normalizeTaxiReservation(res).pickupTime() };
        } else if (kind == u"visit") {
            TouristAttractionVisit visit;
            TouristAttraction attraction;
            attraction.setAddress(place.address());
            visit.setTouristAttraction(attraction);
            visit.setArrivalTime(local);
            visit.setDepartureTime(local.addSecs(3600));
            visit = normalizeTouristAttractionVisit(visit);
            times = { visit.arrivalTime(), visit.departureTime() };
        } else {
            FoodEstablishmentReservation res;
            // In the row without a place, reservationFor is left unset and not filled with an
            // empty restaurant. The isValid() check below then shows that normalising does not
            // create one.
            if (withPlace) {
                FoodEstablishment restaurant;
                restaurant.setAddress(place.address());
                res.setReservationFor(restaurant);
            }
            res.setStartTime(local);
            res.setEndTime(local.addSecs(7200));
            res = normalizeFoodEstablishmentReservation(res);
            QCOMPARE(res.reservationFor().isValid(), withPlace);
            times = { res.startTime(), res.endTime() };
        }
        for (const auto &t : times) {
            QCOMPARE(t.timeSpec(), withPlace ? Qt::TimeZone : Qt::LocalTime);
            // The zone must be attached without moving the clock back. Start times are 10:00, and
            // the end times are 10:00 two days later for the car, 11:00 for the visit and 12:00
            // for the restaurant, so 10:00 is the lower bound for them all.
            QVERIFY(t.time() >= QTime(10, 0));
        }
    }
};

// Needs no graphical session, as these tests work on plain values and show no windows.
QTEST_GUILESS_MAIN(PostprocessorReservationsTest)
#include "tst_postprocessorreservations.moc"
