/*
 * Table-driven checks of which extracted elements ExtractorValidator accepts and which debug
 * messages it emits when it turns one down. The _data functions build their elements mostly from
 * JSON-LD text and pair them with a verdict, and the test functions run each row through a fresh
 * validator. A message handler installed for the whole run gathers the validator's log lines in a
 * file-level list, which is emptied before each row so that verdict and log can be compared
 * together. Further tests cover the relaxed handling of cancellations, the list of accepted
 * top-level types, and moving a configured validator.
 */
#include "postprocess/extractorvalidator.h"

#include "jsonld/jsonlddocument.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/reservation.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;

using MetaObjects = std::vector<const QMetaObject *>;
// Lets the list of meta objects travel through QVariant, which is how addColumn(), newRow() and
// QFETCH carry a column's values.
Q_DECLARE_METATYPE(MetaObjects)

namespace {
// At file scope because a Qt message handler is a plain function without a user-data argument, so
// it cannot reach a member of the test object.
QStringList s_messages;
// Set by initTestCase() and put back by cleanupTestCase(). collectMessage() calls it without a
// null check, so the collector relies on being installed through initTestCase().
QtMessageHandler s_previousHandler = nullptr;

// Sorts messages by category: those of the validator are stored for comparison, all others go on
// to the handler that was active before.
void collectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category is a C string, so its text is compared and not its address. The name has to
    // match the one in the filter rule in initTestCase(), otherwise the list stays empty and rows
    // that expect messages fail.
    if (qstrcmp(context.category, "org.halvex.tavimo.extractorValidator") == 0) {
        // Decisions are debug output only.
        s_messages.push_back(type == QtDebugMsg ? message : u"[not debug] "_s + message);
        // Stored messages are not forwarded, so expected rejections do not clutter the test
        // output.
        return;
    }
    s_previousHandler(type, context, message);
}

// Turns the JSON text of a single object into the data-model value that the validator receives.
QVariant json(const char *text)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(text, &error);
    // Ends the whole run on a typing error in the test data. Otherwise the broken text would yield
    // an empty object, and rows that expect a rejection could pass for the wrong reason.
    if (error.error != QJsonParseError::NoError) {
        qFatal("broken JSON in test data: %s", qPrintable(error.errorString()));
    }
    return JsonLdDocument::fromJsonSingular(doc.object());
}

// A reservation of @p type for @p reservationFor (a JSON object, or empty for none).
QVariant reservation(const char *type, const QByteArray &reservationFor, const QByteArray &more = {})
{
    // Assembled as text so that optional parts can be appended before the closing brace. With type
    // TrainReservation and nothing else, the result is {"@type": "TrainReservation",
    // "reservationNumber": "X1"}. The number is always written, so a row that needs a reservation
    // without one has to call json() itself.
    QByteArray text = R"({"@type": ")" + QByteArray(type) + R"(", "reservationNumber": "X1")";
    if (!reservationFor.isEmpty()) {
        text += R"(, "reservationFor": )" + reservationFor;
    }
    // The extra text holds bare members without braces or a leading comma, such as "startTime":
    // "...", because the separator is added here.
    if (!more.isEmpty()) {
        text += ", " + more;
    }
    text += "}";
    return json(text.constData());
}

constexpr const char *completeFlight = R"({"@type": "Flight", "departureTime": "2027-03-14T07:25:00+01:00",
    "departureAirport": {"@type": "Airport", "iataCode": "BER"},
    "arrivalAirport": {"@type": "Airport", "iataCode": "LIS"}})";
// The same flight as above with the arrival airport left out, so that this one gap accounts for
// the different verdict.
constexpr const char *incompleteFlight = R"({"@type": "Flight", "departureTime": "2027-03-14T07:25:00+01:00",
    "departureAirport": {"@type": "Airport", "iataCode": "BER"}})";
constexpr const char *completeTrainTrip = R"({"@type": "TrainTrip", "departureTime": "2027-03-14T08:12:00",
    "departureStation": {"@type": "TrainStation", "name": "Hamburg Hbf"},
    "arrivalStation": {"@type": "TrainStation", "name": "Berlin Hbf"}})";
// The debug stream still separates the empty type name by a space.
const auto nullTypeMessage = u"Element discarded due to non-gadget type: "_s;
// Ends in a blank because the type name of a missing reservationFor is empty. Rows that expect it
// list nullTypeMessage first: the booked value is checked as an element of its own, and the
// reservation is then rejected as a result.
const auto nullReservationForMessage = u"Reservation element discarded due to rejected reservationFor property: "_s;

// Members for the last argument of reservation(), not a complete JSON object. Together with the
// reservation number written there, they make up what the cancellation rows need to be accepted
// without a trip.
constexpr const char *cancelledChange = R"("reservationStatus": "ReservationCancelled",
    "modifiedTime": "2027-01-10T12:00:00+01:00")";
} // namespace

// Qt Test runs the private slots. A slot with a matching _data function is called once per row,
// while initTestCase(), cleanupTestCase() and init() are recognised by name and are not tests
// themselves.
class ExtractorValidatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Turns the category's debug output on explicitly, so the expected messages do not depend
        // on its default level. Without them, the rows with a non-empty log would fail.
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.extractorValidator.debug=true"_s);
        s_previousHandler = qInstallMessageHandler(collectMessage);
    }

    void cleanupTestCase()
    {
        // Restores the earlier handler so that messages sent after the last test no longer reach
        // the collector.
        qInstallMessageHandler(s_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }

    // Runs before each data row but after the _data function has built all rows. Messages caused
    // by building the elements are therefore dropped, and the log holds what the current row
    // produced.
    void init() { s_messages.clear(); }

    // Rows for a validator with default settings. Most elements are one property away from a
    // neighbouring row, so a changed verdict points to that property.
    void completeness_data()
    {
        QTest::addColumn<QVariant>("element");
        QTest::addColumn<bool>("valid");
        // The exact list of expected messages. An empty list for a rejected element is a statement
        // too: a missing property of the element itself is turned down without a message.
        QTest::addColumn<QStringList>("log");

        // Flight
        QTest::newRow("flight with day and airport codes") << json(completeFlight) << true << QStringList();
        // Shows two alternatives at once: an airport may have a name in place of an IATA code, and
        // a departure day may stand in for the full departure time.
        QTest::newRow("flight with a named departure airport and a coded arrival airport") << json(
            R"({"@type": "Flight", "departureDay": "2027-03-14",
                "departureAirport": {"@type": "Airport", "name": "Berlin Brandenburg"},
                "arrivalAirport": {"@type": "Airport", "iataCode": "LIS"}})") << true << QStringList();
        // The row above without its day. As the airports are unchanged, the missing day is what
        // causes the rejection.
        QTest::newRow("flight without departure day") << json(R"({"@type": "Flight",
                "departureAirport": {"@type": "Airport", "name": "Berlin Brandenburg"},
                "arrivalAirport": {"@type": "Airport", "iataCode": "LIS"}})")
                                                      << false << QStringList();
        QTest::newRow("flight without arrival airport") << json(incompleteFlight) << false << QStringList();

        // Train trip
        QTest::newRow("train trip with stations and day") << json(completeTrainTrip) << true << QStringList();
        // A day is enough for a train trip, whereas the bus trip further down with a day but no
        // time is rejected.
        QTest::newRow("train trip with a day but no time")
            << json(R"({"@type": "TrainTrip", "departureDay": "2027-03-14",
                "departureStation": {"@type": "TrainStation", "name": "Hamburg Hbf"},
                "arrivalStation": {"@type": "TrainStation", "name": "Berlin Hbf"}})")
            << true << QStringList();
        QTest::newRow("train trip without departure day") << json(R"({"@type": "TrainTrip",
                "departureStation": {"@type": "TrainStation", "name": "Hamburg Hbf"},
                "arrivalStation": {"@type": "TrainStation", "name": "Berlin Hbf"}})")
                                                          << false << QStringList();
        // The station has an identifier, which does not make up for the missing name.
        QTest::newRow("train trip with an unnamed arrival station")
            << json(R"({"@type": "TrainTrip", "departureTime": "2027-03-14T08:12:00",
                "departureStation": {"@type": "TrainStation", "name": "Hamburg Hbf"},
                "arrivalStation": {"@type": "TrainStation", "identifier": "uic:8011160"}})")
            << false << QStringList();

        // Bus trip: a time is needed, a day alone is not enough
        QTest::newRow("bus trip with stops and departure time")
            << json(R"({"@type": "BusTrip", "departureTime": "2027-03-14T08:00:00",
                "departureBusStop": {"@type": "BusStation", "name": "ZOB Hamburg"},
                "arrivalBusStop": {"@type": "BusStation", "name": "ZOB Berlin"}})")
            << true << QStringList();
        // Differs from the accepted bus trip in giving a day where that one gives a time.
        QTest::newRow("bus trip with a departure day but no time")
            << json(R"({"@type": "BusTrip", "departureDay": "2027-03-14",
                "departureBusStop": {"@type": "BusStation", "name": "ZOB Hamburg"},
                "arrivalBusStop": {"@type": "BusStation", "name": "ZOB Berlin"}})")
            << false << QStringList();
        QTest::newRow("bus trip without departure stop")
            << json(R"({"@type": "BusTrip", "departureTime": "2027-03-14T08:00:00",
                "arrivalBusStop": {"@type": "BusStation", "name": "ZOB Berlin"}})")
            << false << QStringList();

        // Boat trip
        QTest::newRow("boat trip with terminals and departure time")
            << json(R"({"@type": "BoatTrip", "departureTime": "2027-06-01T09:00:00",
                "departureBoatTerminal": {"@type": "BoatTerminal", "name": "Kiel"},
                "arrivalBoatTerminal": {"@type": "BoatTerminal", "name": "Oslo"}})")
            << true << QStringList();
        QTest::newRow("boat trip without departure time") << json(R"({"@type": "BoatTrip",
                "departureBoatTerminal": {"@type": "BoatTerminal", "name": "Kiel"},
                "arrivalBoatTerminal": {"@type": "BoatTerminal", "name": "Oslo"}})")
                                                          << false << QStringList();
        QTest::newRow("boat trip without arrival terminal")
            << json(R"({"@type": "BoatTrip", "departureTime": "2027-06-01T09:00:00",
                "departureBoatTerminal": {"@type": "BoatTerminal", "name": "Kiel"}})")
            << false << QStringList();

        // Event
        QTest::newRow("event with name and start")
            << json(R"({"@type": "Event", "name": "Harbour Jazz Night", "startDate": "2027-05-20T20:00:00+02:00"})")
            << true << QStringList();
        QTest::newRow("event without name")
            << json(R"({"@type": "Event", "startDate": "2027-05-20T20:00:00+02:00"})") << false << QStringList();
        QTest::newRow("event without start")
            << json(R"({"@type": "Event", "name": "Harbour Jazz Night"})") << false << QStringList();

        // Local businesses, through their base class
        QTest::newRow("named local business")
            << json(R"({"@type": "LocalBusiness", "name": "Bakery"})") << true << QStringList();
        // Carries a telephone number, so the object is not empty and the missing name is what
        // decides.
        QTest::newRow("unnamed lodging business")
            << json(R"({"@type": "LodgingBusiness", "telephone": "+351 1"})") << false << QStringList();
        QTest::newRow("unnamed food establishment")
            << json(R"({"@type": "FoodEstablishment", "telephone": "+351 1"})") << false << QStringList();

        // Restaurant reservation: its own rule, then the reservation rule
        QTest::newRow("restaurant reservation with start time") << reservation("FoodEstablishmentReservation",
            R"({"@type": "FoodEstablishment", "name": "Tasca"})", R"("startTime": "2027-03-15T20:00:00+00:00")")
                                                                << true << QStringList();
        // The restaurant itself would pass, so the empty log shows that the missing start time is
        // rejected without a reservationFor message.
        QTest::newRow("restaurant reservation without start time")
            << reservation("FoodEstablishmentReservation", R"({"@type": "FoodEstablishment", "name": "Tasca"})")
            << false << QStringList();
        // The start time is present, so the check gets as far as the restaurant. The unnamed
        // restaurant fails silently, and the single message comes from the reservation and names
        // the type of the rejected value.
        QTest::newRow("restaurant reservation for an unnamed restaurant")
            << reservation("FoodEstablishmentReservation", R"({"@type": "FoodEstablishment", "telephone": "+351 1"})",
                   R"("startTime": "2027-03-15T20:00:00+00:00")")
            << false
            << QStringList {
                   u"Reservation element discarded due to rejected reservationFor property: Tavimo::FoodEstablishment"_s
               };

        // Hotel reservation
        constexpr const char *hotel = R"({"@type": "LodgingBusiness", "name": "Hotel Seaview"})";
        QTest::newRow("hotel reservation for several nights") << reservation("LodgingReservation", hotel,
            R"("checkinTime": "2027-03-14T15:00:00Z", "checkoutTime": "2027-03-17T11:00:00Z")")
                                                              << true << QStringList();
        // The boundary case: check-out equal to check-in is still accepted, and just an earlier
        // check-out is turned down.
        QTest::newRow("hotel reservation with check-out at check-in") << reservation("LodgingReservation", hotel,
            R"("checkinTime": "2027-03-14T15:00:00Z", "checkoutTime": "2027-03-14T15:00:00Z")")
                                                                      << true << QStringList();
        // 16:00 at +01:00 is 15:00 UTC, exactly the check-in time, so this is the equality case
        // again with the two times written in different zones.
        QTest::newRow("hotel reservation with check-out in another zone at the same instant")
            << reservation("LodgingReservation", hotel,
                   R"("checkinTime": "2027-03-14T15:00:00Z", "checkoutTime": "2027-03-14T16:00:00+01:00")")
            << true << QStringList();
        // Check-out lies three days and four hours before check-in. Both times and a named hotel
        // are present, so the order of the times alone causes the rejection.
        QTest::newRow("hotel reservation with check-out before check-in, silently") << reservation("LodgingReservation",
            hotel, R"("checkinTime": "2027-03-17T15:00:00Z", "checkoutTime": "2027-03-14T11:00:00Z")")
                                                                                    << false << QStringList();
        QTest::newRow("hotel reservation without check-out")
            << reservation("LodgingReservation", hotel, R"("checkinTime": "2027-03-14T15:00:00Z")") << false
            << QStringList();
        // The times are in order here, which leaves the hotel without a name as the reason,
        // reported through the reservation's message.
        QTest::newRow("hotel reservation for an unnamed hotel")
            << reservation("LodgingReservation", R"({"@type": "LodgingBusiness", "telephone": "+351 1"})",
                   R"("checkinTime": "2027-03-14T15:00:00Z", "checkoutTime": "2027-03-17T11:00:00Z")")
            << false
            << QStringList {
                   u"Reservation element discarded due to rejected reservationFor property: Tavimo::LodgingBusiness"_s
               };

        // Reservations need what they book to be complete
        QTest::newRow("flight reservation for a complete flight")
            << reservation("FlightReservation", completeFlight) << true << QStringList();
        // The message gives the type of what was booked but not the property it lacks, so the log
        // does not mention the arrival airport.
        QTest::newRow("flight reservation for an incomplete flight")
            << reservation("FlightReservation", incompleteFlight) << false
            << QStringList {
                   u"Reservation element discarded due to rejected reservationFor property: Tavimo::Flight"_s
               };
        // Without a reservationFor member the property is a null value. Checking it gives the
        // first message, and rejecting the reservation because of it gives the second, so their
        // order matters.
        QTest::newRow("train reservation without trip") << reservation("TrainReservation", {}) << false
                                                        << QStringList { nullTypeMessage, nullReservationForMessage };
        // The same element is accepted in the cancellation rows, where the validator is told not
        // to insist on complete elements. By default, being cancelled does not excuse the missing
        // trip.
        QTest::newRow("cancelled train reservation without trip, complete elements only")
            << reservation("TrainReservation", {}, cancelledChange) << false
            << QStringList { nullTypeMessage, nullReservationForMessage };
        // A place has no rule of its own and passes as an element, so the reservation passes as
        // well, even though what it books is not an event.
        QTest::newRow("event reservation for a place is complete")
            << reservation("EventReservation", R"({"@type": "Place", "name": "Old Warehouse"})") << true
            << QStringList();
        {
            // Built through the class instead of JSON in order to put a plain string into
            // reservationFor. The string is no data-model value, so it is reported first and the
            // reservation second, both with the type name QString.
            TrainReservation res;
            res.setReservationFor(u"ICE 1234"_s);
            QTest::newRow("reservation for a text")
                << QVariant(res) << false
                << QStringList { u"Element discarded due to non-gadget type: QString"_s,
                       u"Reservation element discarded due to rejected reservationFor property: QString"_s };
        }

        // Program membership
        QTest::newRow("membership with number and program")
            << json(R"({"@type": "ProgramMembership", "programName": "BahnCard 25", "membershipNumber": "7081"})")
            << true << QStringList();
        // A token can replace the membership number. The two rows after this one show that the
        // program name is still required and that one of number or token has to be there.
        QTest::newRow("membership with a token but no number")
            << json(R"({"@type": "ProgramMembership", "programName": "BahnCard 25", "token": "qrcode:7081"})") << true
            << QStringList();
        QTest::newRow("membership without program name")
            << json(R"({"@type": "ProgramMembership", "token": "qrcode:7081"})") << false << QStringList();
        QTest::newRow("membership without number or token")
            << json(R"({"@type": "ProgramMembership", "programName": "BahnCard 25"})") << false << QStringList();

        // Ticket
        QTest::newRow("ticket with token and name")
            << json(R"({"@type": "Ticket", "name": "Day pass", "ticketToken": "qrcode:123"})") << true << QStringList();
        // This row and the next each leave out one of the two properties, showing that a ticket
        // needs both token and name.
        QTest::newRow("ticket without token")
            << json(R"({"@type": "Ticket", "name": "Day pass"})") << false << QStringList();
        QTest::newRow("ticket without name")
            << json(R"({"@type": "Ticket", "ticketToken": "qrcode:123"})") << false << QStringList();

        // Types without a rule, and values that are no data-model values
        QTest::newRow("place") << json(R"({"@type": "Place", "name": "Old Warehouse"})") << true << QStringList();
        QTest::newRow("person") << json(R"({"@type": "Person", "name": "Jane Sample"})") << true << QStringList();
        // A text has no data-model type whose properties could be checked, so it is rejected with
        // a message, unlike a known type that merely lacks a property.
        QTest::newRow("text") << QVariant(u"Hamburg"_s) << false
                              << QStringList { u"Element discarded due to non-gadget type: QString"_s };
        QTest::newRow("null variant") << QVariant() << false << QStringList { nullTypeMessage };
        // The explicit template argument stores the pointer as QObject*, and that is the type name
        // expected in the message. The variant does not own the test object, which outlives the
        // rows.
        QTest::newRow("object pointer") << QVariant::fromValue<QObject *>(this) << false
                                        << QStringList { u"Element discarded due to non-gadget type: QObject*"_s };
    }

    // Uses a new validator for each row and leaves its settings alone: no list of accepted types,
    // and complete elements required.
    void completeness()
    {
        QFETCH(QVariant, element);
        QFETCH(bool, valid);
        QFETCH(QStringList, log);

        ExtractorValidator validator;
        QCOMPARE(validator.isValidElement(element), valid);
        // Compares number, order and wording of the messages. It comes after the call that
        // produces them, and is not reached when the verdict is already wrong, since QCOMPARE
        // returns from the function on failure.
        QCOMPARE(s_messages, log);
    }

    // Rows for a validator that does not insist on complete elements. They have no log column, as
    // the verdict is the point here.
    void cancellation_data()
    {
        QTest::addColumn<QVariant>("element");
        QTest::addColumn<bool>("valid");

        // No trip at all, yet accepted: the number X1, the cancelled status and the change time
        // are sufficient. The next three rows each take away one of these and are rejected.
        QTest::newRow("cancelled with number and change time")
            << reservation("TrainReservation", {}, cancelledChange) << true;
        // Written out in full because reservation() would add a number.
        QTest::newRow("cancelled without number")
            << json(R"({"@type": "TrainReservation", "reservationStatus": "ReservationCancelled",
                "modifiedTime": "2027-01-10T12:00:00+01:00"})")
            << false;
        QTest::newRow("cancelled without change time")
            << reservation("TrainReservation", {}, R"("reservationStatus": "ReservationCancelled")") << false;
        // The JSON contains no reservationStatus, so the element does not count as cancelled and
        // the missing trip leads to rejection despite the number and change time.
        QTest::newRow("confirmed with number and change time")
            << reservation("TrainReservation", {}, R"("modifiedTime": "2027-01-10T12:00:00+01:00")") << false;
        // The exception covers a missing trip, not a defective one: a flight that is given but
        // incomplete still causes rejection, although number, status and change time are all
        // there.
        QTest::newRow("cancelled for an incomplete flight")
            << reservation("FlightReservation", incompleteFlight, cancelledChange) << false;
        QTest::newRow("cancelled for a complete flight")
            << reservation("FlightReservation", completeFlight, cancelledChange) << true;
    }

    // Cancellations name the booking, not always what was booked.
    void cancellation()
    {
        QFETCH(QVariant, element);
        QFETCH(bool, valid);

        ExtractorValidator validator;
        // Has to be set before the check. With the default setting, the first row would be
        // rejected, as the matching row in completeness_data() shows.
        validator.setAcceptOnlyCompleteElements(false);
        QCOMPARE(validator.isValidElement(element), valid);
    }

    // Rows for a validator restricted to certain classes. An element must first match the list and
    // then still pass the completeness rules.
    void acceptedTypes_data()
    {
        QTest::addColumn<MetaObjects>("types");
        QTest::addColumn<QVariant>("element");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("log");

        // Both shared reservations are complete, so in the rows that use them the list of types
        // alone decides the verdict.
        const auto flightRes = reservation("FlightReservation", completeFlight);
        const auto trainRes = reservation("TrainReservation", completeTrainTrip);
        // Builds the one-entry log expected when a data-model value matches none of the listed
        // classes.
        const auto rejected = [](const char *type) {
            return QStringList { u"Element discarded due to unsupported top-level type: "_s + QLatin1String(type) };
        };

        // Derived classes match a listed base. The list applies to the outer element alone: the
        // flight inside is not a reservation and does not get in the way.
        QTest::newRow("subclass of a listed base")
            << MetaObjects { &Reservation::staticMetaObject } << flightRes << true << QStringList();
        // The flight is complete and would pass without a list, so the rejection stems from its
        // type.
        QTest::newRow("unlisted trip under reservations only")
            << MetaObjects { &Reservation::staticMetaObject } << json(completeFlight) << false
            << rejected("Tavimo::Flight");
        QTest::newRow("sibling of the listed class") << MetaObjects { &FlightReservation::staticMetaObject } << trainRes
                                                     << false << rejected("Tavimo::TrainReservation");
        QTest::newRow("any of several listed classes")
            << MetaObjects { &Flight::staticMetaObject, &TrainReservation::staticMetaObject } << trainRes << true
            << QStringList();
        // The type matches, so the rejection comes from the later completeness check, as its
        // message shows.
        QTest::newRow("listed but incomplete")
            << MetaObjects { &FlightReservation::staticMetaObject }
            << reservation("FlightReservation", incompleteFlight) << false
            << QStringList {
                   u"Reservation element discarded due to rejected reservationFor property: Tavimo::Flight"_s
               };
        // With a list set, a text fails at the type check, whose first message says "top-level
        // type" where the check without a list says just "type". A second message follows for the
        // unsupported type, and the completeness check adds nothing more.
        QTest::newRow("text under a list")
            << MetaObjects { &Reservation::staticMetaObject } << QVariant(u"Hamburg"_s) << false
            << QStringList { u"Element discarded due to non-gadget top-level type: QString"_s,
                   u"Element discarded due to unsupported top-level type: QString"_s };

        // The ticket readers keep only complete trips this way.
        const MetaObjects trips { &TrainTrip::staticMetaObject };
        QTest::newRow("train trips only: complete trip") << trips << json(completeTrainTrip) << true << QStringList();
        // The type is listed, but the trip lacks both stations. The empty log sets this silent
        // completeness failure apart from a type rejection.
        QTest::newRow("train trips only: trip without stations")
            << trips << json(R"({"@type": "TrainTrip", "departureTime": "2027-03-14T08:12:00"})") << false
            << QStringList();
        // A listed type inside an unlisted one does not help: the validator looks at the
        // reservation and not at the trip it holds.
        QTest::newRow("train trips only: reservation of a complete trip")
            << trips << trainRes << false << rejected("Tavimo::TrainReservation");
    }

    void acceptedTypes()
    {
        QFETCH(MetaObjects, types);
        QFETCH(QVariant, element);
        QFETCH(bool, valid);
        QFETCH(QStringList, log);

        ExtractorValidator validator;
        // QFETCH makes a local copy of the row's value, so moving from it leaves the stored test
        // data untouched.
        validator.setAcceptedTypes(std::move(types));
        QCOMPARE(validator.isValidElement(element), valid);
        QCOMPARE(s_messages, log);
    }

    // Checks that the list of accepted types survives both move construction and move assignment.
    // The objects moved from are not used again.
    void moveKeepsConfiguration()
    {
        ExtractorValidator original;
        original.setAcceptedTypes({ &TrainTrip::staticMetaObject });
        const auto trip = json(completeTrainTrip);
        const auto flight = json(completeFlight);

        ExtractorValidator moved(std::move(original));
        QVERIFY(moved.isValidElement(trip));
        QVERIFY(!moved.isValidElement(flight));

        ExtractorValidator assigned;
        // Confirms that the new validator accepts a flight before the assignment. The rejection
        // afterwards can then be put down to the list that was moved in.
        QVERIFY(assigned.isValidElement(flight));
        assigned = std::move(moved);
        QVERIFY(assigned.isValidElement(trip));
        QVERIFY(!assigned.isValidElement(flight));
    }
};

// Runs with a core application and without a GUI. The generated moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ExtractorValidatorTest)
#include "tst_extractorvalidator.moc"
