/*
 * Runs JSON-LD reservations and trips through ExtractorPostprocessor and checks what comes out:
 * duplicates merged, trips folded into their bookings, journeys spread over their legs, elements
 * in time order. Table rows compare just the facts they name, through contains().
 * matchesPairwiseReference() instead gives random elements to both the post-processor and
 * PairwiseReference, which tries the pairs directly, and expects identical JSON. Input enters by
 * process(), in one or more batches; result() finishes the work and can be called again. Other
 * tests cover malformed input, the comparison budget and moving a post-processor.
 */
#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "model/flightreservation.h"
#include "model/reservation.h"
#include "model/trainreservation.h"
#include "postprocess/extractorpostprocessor.h"
#include "postprocess/mergeutil.h"
#include "postprocess/postprocessorsteps_p.h"
#include "postprocess/sortutil.h"
#include "postprocess/workbudget_p.h"
#include "shared/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using TestSupport::jsonArray;

namespace {
// Whether every member that @p expected names is in @p actual with that value; arrays must
// match element by element. The result is checked for the facts a row is about, not for every
// member the post-processor fills in.
bool contains(const QJsonValue &actual, const QJsonValue &expected, QString &path)
{
    if (expected.isObject()) {
        if (!actual.isObject()) {
            return false;
        }
        const auto a = actual.toObject();
        const auto e = expected.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            // The path is cut back only after a match. On a failure it still names the place, for
            // example "[0].reservationFor.flightNumber", and process() prints it.
            const auto at = path.size();
            path += u'.' + it.key();
            if (!contains(a.value(it.key()), it.value(), path)) {
                return false;
            }
            path.truncate(at);
        }
        return true;
    }
    if (expected.isArray()) {
        const auto a = actual.toArray();
        const auto e = expected.toArray();
        // Unlike objects, arrays may not have anything extra: a reservation that should have been
        // merged away fails the row even if all the others match.
        if (a.size() != e.size()) {
            return false;
        }
        for (qsizetype i = 0; i < e.size(); ++i) {
            const auto at = path.size();
            path += u'[' + QString::number(i) + u']';
            if (!contains(a.at(i), e.at(i), path)) {
                return false;
            }
            path.truncate(at);
        }
        return true;
    }
    // JSON "null" in a fixture: the member must be absent
    if (expected.isNull()) {
        // value() gives Undefined for a member that is not there. A member present with the value
        // null is not Undefined and fails.
        return actual.isUndefined();
    }
    // enumeration values are written in the fixtures without the vocabulary prefix
    if (expected.isString() && actual.isString()) {
        // Only the actual value is stripped, so a fixture has to use the short form, such as
        // "ReservationCancelled".
        return JsonLd::stripSchemaOrgPrefix(actual.toString()) == expected.toString();
    }
    return actual == expected;
}

// Every call uses a new post-processor, so no elements carry over between rows. Without a context
// date an invalid QDateTime is set.
QJsonArray postprocess(const QJsonArray &input, const QDateTime &contextDate = {})
{
    ExtractorPostprocessor postproc;
    postproc.setContextDate(contextDate);
    postproc.process(JsonLdDocument::fromJson(input));
    return JsonLdDocument::toJson(postproc.result());
}

// The arguments are pasted into the text unescaped, so they must be valid inside a JSON string.
// The extra text goes after the closed flight, into the reservation, and has to start with a
// comma, as in , "airplaneSeat": "14C".
QByteArray flightRes(const char *number, const char *flightNumber, const char *from, const char *to,
    const char *departure, const char *extra = "")
{
    return QByteArray(R"({"@type": "FlightReservation", "reservationNumber": ")") + number
        + R"(", "underName": {"@type": "Person", "name": "Jane Sample"}, "reservationFor": {"@type": "Flight",
        "flightNumber": ")"
        + flightNumber + R"(", "airline": {"@type": "Airline", "iataCode": "LH"},
        "departureAirport": {"@type": "Airport", "iataCode": ")"
        + from + R"("}, "arrivalAirport": {"@type": "Airport", "iataCode": ")" + to + R"("}, "departureTime": ")"
        + departure + R"("})" + extra + "}";
}

// Stations at fixed spots, so that legs meet at the same place.
QByteArray station(const char *name, double lat, double lon)
{
    // QByteArray::number() writes six significant digits by default. That is enough for the
    // coordinates below, 10.0069 for example, but finer ones would be rounded.
    return QByteArray(R"({"@type": "TrainStation", "name": ")") + name + R"(", "geo": {"@type": "GeoCoordinates",
        "latitude": )"
        + QByteArray::number(lat) + R"(, "longitude": )" + QByteArray::number(lon)
        + R"(}, "address": {"@type": "PostalAddress", "addressCountry": "DE"}})";
}

// An empty number leaves the member out altogether, which is how the legs without a booking number
// are made. Stations and traveller are JSON objects given as text, not plain names; without a
// traveller Jane Sample is used.
QByteArray trainRes(const QByteArray &number, const QByteArray &from, const QByteArray &to, const char *departure,
    const char *arrival, const QByteArray &underName = {})
{
    QByteArray res = R"({"@type": "TrainReservation", )";
    if (!number.isEmpty()) {
        res += R"("reservationNumber": ")" + number + R"(", )";
    }
    res += R"("underName": )"
        + (underName.isEmpty() ? QByteArray(R"({"@type": "Person", "name": "Jane Sample"})") : underName)
        + R"(, "reservationFor": {"@type": "TrainTrip", "departureStation": )" + from + R"(, "arrivalStation": )" + to
        + R"(, "departureTime": ")" + departure + R"(", "arrivalTime": ")" + arrival + R"("}})";
    return res;
}

// Hamburg to Frankfurt is the whole journey in the rows below, and Hannover is where its two legs
// meet.
const auto hamburg = station("Hamburg Hbf", 53.5530, 10.0069);
const auto hannover = station("Hannover Hbf", 52.3765, 9.7410);
const auto frankfurt = station("Frankfurt (Main) Hbf", 50.1070, 8.6632);

// Every element compared with every other, as sameness, folding, legs and incidences are defined:
// what the post-processor must give however it finds the pairs.
class PairwiseReference
{
public:
    // Normalizes with an invalid context date, as the post-processor under test is never given one
    // in the comparison. Clearing the flag makes the next result() run the later steps again over
    // old and new elements together.
    void process(const QList<QVariant> &elements)
    {
        finalized = false;
        for (const auto &element : elements) {
            appendOrMerge(PostprocessorSteps::normalize(element, {}));
        }
    }

    // The order of the steps matters. Folding removes trips that a reservation already books, so
    // they no longer stand as elements of their own when legs are looked for; spreading removes
    // journeys, so they take no part in the merging of incidences. These steps run once per batch
    // of input, while sorting runs at every call.
    QList<QVariant> result()
    {
        if (!finalized) {
            fold();
            // Spreading needs a journey and two separate legs, so it cannot apply to fewer than
            // three elements.
            if (data.size() > 2) {
                spreadOverLegs();
            }
            mergeIncidences();
            finalized = true;
        }
        sort();
        return data;
    }

private:
    // Stable by start time; in a run of equal start times the next is the first element no other
    // remaining one sorts before, or the first remaining one.
    void sort()
    {
        // The first pass only brings equal start times next to each other and keeps their arrival
        // order. isBefore() then decides within each such run.
        std::stable_sort(data.begin(), data.end(), [](const QVariant &lhs, const QVariant &rhs) {
            return SortUtil::startDateTime(lhs) < SortUtil::startDateTime(rhs);
        });
        QList<QVariant> sorted;
        for (qsizetype begin = 0; begin < data.size();) {
            QList<QVariant> run;
            const auto start = SortUtil::startDateTime(data.at(begin));
            // QDateTime compares moments, so 10:00+01:00 and 09:00Z fall into one run.
            for (; begin < data.size() && SortUtil::startDateTime(data.at(begin)) == start; ++begin) {
                run.push_back(data.at(begin));
            }
            while (!run.isEmpty()) {
                // Index 0 is the fallback if every remaining element has another one before it,
                // for instance when two each sort before the other. One element is taken in each
                // round either way, so the loop ends.
                qsizetype next = 0;
                for (qsizetype i = 0; i < run.size(); ++i) {
                    // The candidate is compared with itself too, so isBefore() has to be false for
                    // an element and itself, or nothing would ever be free.
                    const auto free = std::none_of(run.cbegin(), run.cend(),
                        [&](const QVariant &other) { return SortUtil::isBefore(other, run.at(i)); });
                    if (free) {
                        next = i;
                        break;
                    }
                }
                // takeAt() keeps the order of the others, so among elements that are free at the
                // same time the earlier arrival goes first.
                sorted.push_back(run.takeAt(next));
            }
        }
        data = sorted;
    }

    // Only the first element that is the same takes the new one in; later matches are not looked
    // at. The existing element keeps its place in the list, which decides the order among equal
    // start times later on.
    void appendOrMerge(const QVariant &element)
    {
        for (auto &existing : data) {
            if (MergeUtil::isSame(element, existing)) {
                const auto merged = PostprocessorSteps::mergeKeepingCancellation(existing, element);
                // A null result means that the merge gave nothing usable. The existing element
                // then stays as it is and the new one is still dropped, since the return follows
                // in both cases.
                if (!merged.isNull()) {
                    existing = merged;
                }
                return;
            }
        }
        data.push_back(element);
    }

    // Takes each element that is not a reservation and merges it into what the reservations book.
    // There is no break after a match: a flight booked by two travellers goes into both
    // reservations before it is removed.
    void fold()
    {
        for (qsizetype i = 0; i < data.size();) {
            // A copy, because the list is written to while this element is still being compared.
            const auto x = data.at(i);
            if (JsonLd::holdsSubtypeOf<Reservation>(x)) {
                ++i;
                continue;
            }
            bool folded = false;
            for (auto &r : data) {
                const auto reserved = JsonLdDocument::readProperty(r, "reservationFor");
                if (!MergeUtil::isSame(reserved, x)) {
                    continue;
                }
                const auto merged = MergeUtil::merge(reserved, x);
                if (!merged.isNull()) {
                    JsonLdDocument::writeProperty(r, "reservationFor", merged);
                }
                // Set even when the merge gave null, so a trip that is the same as a booked one
                // goes away without changing the booking.
                folded = true;
            }
            if (folded) {
                // The next element moves into index i, so i is not advanced here; doing so would
                // skip an element.
                data.removeAt(i);
            } else {
                ++i;
            }
        }
    }

    // Treats each element in turn as a possible journey and looks for one element that starts like
    // it and another that ends like it. Both receive the journey's reservation properties, and the
    // journey is removed.
    void spreadOverLegs()
    {
        for (qsizetype j = 0; j < data.size();) {
            const auto journey = data.at(j);
            // The index j itself stands for "nothing found", which the check after the search
            // relies on.
            qsizetype start = j;
            qsizetype end = j;
            for (qsizetype y = 0; y < data.size(); ++y) {
                if (y != j && MergeUtil::isSameLegStart(journey, data.at(y))) {
                    // The search goes on after a match, so the last one wins: with matching starts
                    // at indexes 1 and 3, start ends up as 3.
                    start = y;
                }
                if (y != j && MergeUtil::isSameLegEnd(journey, data.at(y))) {
                    end = y;
                }
            }
            // If start and end are one element, it covers the whole stretch and is not a leg, so
            // the journey is kept. It is also kept if only one of its legs is there.
            if (start == j || end == j || start == end) {
                ++j;
                continue;
            }
            // Both copies come before the removal, because removing j shifts the elements behind
            // it and would make start and end point at the wrong ones.
            PostprocessorSteps::copyReservationProperties(journey, data[start]);
            PostprocessorSteps::copyReservationProperties(journey, data[end]);
            data.removeAt(j);
        }
    }

    // Visits each pair once and updates both sides. With three travellers, element 2 meets element
    // 0 first, and what it knows reaches element 1 only when the pair of 1 and 2 comes up.
    void mergeIncidences()
    {
        for (qsizetype i = 0; i < data.size(); ++i) {
            for (qsizetype j = i + 1; j < data.size(); ++j) {
                if (MergeUtil::isSameIncidence(data.at(i), data.at(j))) {
                    data[i] = MergeUtil::mergeIncidence(data.at(i), data.at(j));
                    // data[i] has been replaced by now, so the second merge already works with the
                    // merged value. Swapping the two lines would change which side is merged
                    // first.
                    data[j] = MergeUtil::mergeIncidence(data.at(j), data.at(i));
                }
            }
        }
    }

    // Kept from batch to batch. After result() the list is sorted, so elements of a later batch
    // are appended behind sorted ones and not behind the original order.
    QList<QVariant> data;
    // True while the list has been through folding, spreading and incidences since the last input.
    bool finalized = false;
};

// Random elements from small pools, so that many pairs are the same, mergeable, legs of one
// journey or travellers of one trip; @p kinds picks the element types drawn.
class RandomElements
{
public:
    // The seed fixes the sequence of draws, so a failing seed can be run again. In the
    // initializer, kinds inside the parentheses is the parameter and not the member.
    RandomElements(quint32 seed, QList<QByteArray> kinds)
        : random(seed)
        , kinds(std::move(kinds))
    { }

    // The elements are assembled as text and parsed in one go. A mistake in any of the snippets
    // would make the whole text unreadable and the array empty, and the comparison would then pass
    // without testing anything.
    QJsonArray elements(int count)
    {
        QByteArray json = "[";
        for (int i = 0; i < count; ++i) {
            json += (i ? "," : "") + element(pick(kinds));
        }
        return QJsonDocument::fromJson(json + ']').array();
    }

private:
    // The pool must not be empty. Listing a value more than once makes it more likely: in the pool
    // "", "", ABC123, XYZ789 half of the draws give nothing.
    QByteArray pick(const QList<QByteArray> &pool)
    {
        return pool.at(random.bounded(int(pool.size())));
    }

    // A member from @p pool, or nothing when the pool's pick is empty.
    QByteArray member(const char *name, const QList<QByteArray> &pool)
    {
        const auto value = pick(pool);
        // The text starts with a comma, so it can only follow another member. That is why the
        // objects built here open with their type.
        return value.isEmpty() ? QByteArray() : QByteArray(", \"") + name + "\": " + value;
    }

    // The first piece opens the quotes and the last one closes them. The pieces combine to four
    // days, 1, 2, 11 and 12 March, three clock times and three zone forms, 36 values in all. Equal
    // clock times can thus be different moments: 08:00+01:00 is 07:00Z. The operands of + may be
    // evaluated in any order, so another compiler can draw other elements from the same seed.
    QByteArray time()
    {
        return pick({ "\"2027-03-0", "\"2027-03-1" }) + pick({ "1T", "2T" }) + pick({ "08:00", "10:30", "23:30" })
            + pick({ ":00\"", ":00+01:00\"", ":00Z\"" });
    }

    // The last argument is finished member text with its leading comma, or empty for a reservation
    // that books nothing. The names include two spellings of one traveller, and one status in four
    // is a cancellation.
    QByteArray reservation(const char *type, const QByteArray &reserved)
    {
        return QByteArray("{\"@type\": \"") + type + '"'
            + member("reservationNumber", { "", "", "\"ABC123\"", "\"XYZ789\"" })
            + member("underName",
                { "", "{\"@type\": \"Person\", \"name\": \"Jane Sample\"}",
                    "{\"@type\": \"Person\", \"name\": \"SAMPLE/JANE MRS\"}",
                    "{\"@type\": \"Person\", \"givenName\": \"John\", \"familyName\": \"Doe\"}" })
            + member("reservedTicket",
                { "", "{\"@type\": \"Ticket\", \"ticketToken\": \"qrCode:M1SAMPLE/JANE\"}",
                    "{\"@type\": \"Ticket\", \"ticketedSeat\": {\"@type\": \"Seat\", \"seatNumber\": \"12A\"}}" })
            + member("reservationStatus", { "", "", "", "\"ReservationCancelled\"" })
            + member("modifiedTime", { "", "\"2027-02-01T10:00:00Z\"", "\"2027-02-02T10:00:00Z\"" }) + reserved
            + '}';
    }

    // The draws are independent of each other, so a flight may go from FRA to FRA or land before
    // it departs. That is fine here, as only agreement between the two implementations is checked.
    // time() is drawn even when the empty entry is picked.
    QByteArray flight()
    {
        return "{\"@type\": \"Flight\"" + member("flightNumber", { "", "\"1\"", "\"2\"" })
            + member("airline", { "", "{\"@type\": \"Airline\", \"iataCode\": \"LH\"}" })
            + member("departureAirport", { "", "{\"@type\": \"Airport\", \"iataCode\": \"FRA\"}" })
            + member("arrivalAirport",
                { "", "{\"@type\": \"Airport\", \"iataCode\": \"LHR\"}",
                    "{\"@type\": \"Airport\", \"iataCode\": \"FRA\"}" })
            + member("departureDay", { "", "\"2027-03-01\"", "\"2027-03-02\"" })
            + member("departureTime", { "", time() }) + member("arrivalTime", { "", time() }) + '}';
    }

    // Hides the function of the same name outside the class. These stations have no coordinates or
    // address, so only their names can tell them apart.
    QByteArray station(const QByteArray &name)
    {
        return "{\"@type\": \"TrainStation\", \"name\": \"" + name + "\"}";
    }

    // The member names are arguments because a bus trip calls its stops and its number
    // differently. Both ends come from the same list, so they can be one station or missing.
    QByteArray trip(const char *type, const char *from, const char *to, const char *number)
    {
        const QList<QByteArray> stations { "", station("Hamburg Hbf"), station("Hannover Hbf"), station("Berlin Hbf") };
        return QByteArray("{\"@type\": \"") + type + '"' + member(number, { "", "\"ICE 1\"", "\"ICE 2\"" })
            + member(from, stations) + member(to, stations) + member("departureTime", { "", time() })
            + member("arrivalTime", { "", time() }) + '}';
    }

    // now and then a notice without the stay, as a cancellation is
    QByteArray stay()
    {
        // Drawn once and listed twice in the pool below, so two out of three stays name the hotel
        // and one does not.
        const QByteArray hotel = "{\"@type\": \"LodgingBusiness\"" + member("name", { "", "\"Hotel A\"", "\"Hotel B\"" })
            + member("geo", { "", "{\"@type\": \"GeoCoordinates\", \"latitude\": 52.5, \"longitude\": 13.4}" }) + '}';
        return member("reservationFor", { "", hotel, hotel }) + member("checkinTime", { time(), "" })
            + member("checkoutTime", { time(), "" });
    }

    QByteArray element(const QByteArray &kind)
    {
        // Kinds are matched by name, and one without a branch of its own, "person" among them,
        // reaches the last line.
        if (kind == "flight") {
            return flight();
        }
        // now and then booking what the other kind books
        if (kind == "flightReservation") {
            return reservation("FlightReservation",
                member("reservationFor",
                    { "", flight(), flight(), trip("TrainTrip", "departureStation", "arrivalStation", "trainNumber") }));
        }
        // Two of the four entries are train trips, one is empty and one is a flight, so a quarter
        // of these reservations book a kind of trip that does not fit.
        if (kind == "trainReservation") {
            return reservation("TrainReservation",
                member("reservationFor",
                    { "", trip("TrainTrip", "departureStation", "arrivalStation", "trainNumber"),
                        trip("TrainTrip", "departureStation", "arrivalStation", "trainNumber"), flight() }));
        }
        if (kind == "trainTrip") {
            return trip("TrainTrip", "departureStation", "arrivalStation", "trainNumber");
        }
        if (kind == "busReservation") {
            return reservation("BusReservation",
                member("reservationFor", { "", trip("BusTrip", "departureBusStop", "arrivalBusStop", "busNumber") }));
        }
        if (kind == "lodgingReservation") {
            return reservation("LodgingReservation", stay());
        }
        if (kind == "eventReservation") {
            return reservation("EventReservation",
                member("reservationFor",
                    { "", "{\"@type\": \"Event\", \"name\": \"Concert\", \"startDate\": " + time() + '}' }));
        }
        // The booking number and the name are drawn separately from 0 to 999, so two elements
        // rarely share either. What they have in common is flight number 1, with airline, day and
        // destination each present about half the time.
        if (kind == "passenger") {
            // travellers of one flight, known to each source by a little more or less
            return "{\"@type\": \"FlightReservation\", \"reservationNumber\": \"P" + QByteArray::number(random.bounded(1000))
                + "\", \"underName\": {\"@type\": \"Person\", \"name\": \"Traveller " + QByteArray::number(random.bounded(1000))
                + "\"}, \"reservationFor\": {\"@type\": \"Flight\", \"flightNumber\": \"1\""
                + member("airline", { "", "{\"@type\": \"Airline\", \"iataCode\": \"LH\"}" })
                + member("departureDay", { "", "\"2027-03-01\"" })
                + member("arrivalAirport", { "", "{\"@type\": \"Airport\", \"iataCode\": \"LHR\"}" }) + "}}";
        }
        // A ticket can come out with no members but its type, so the comparison also covers
        // elements that have next to nothing to tell them apart.
        if (kind == "ticket") {
            return "{\"@type\": \"Ticket\"" + member("name", { "", "\"Day ticket\"", "\"Week ticket\"" })
                + member("ticketNumber", { "", "\"T1\"", "\"T2\"" })
                + member("underName", { "", "{\"@type\": \"Person\", \"name\": \"Jane Sample\"}" })
                + member("validFrom", { "", time() }) + '}';
        }
        if (kind == "business") {
            // a base class and its subclasses, which may be the same
            return "{\"@type\": " + pick({ "\"LocalBusiness\"", "\"LodgingBusiness\"", "\"FoodEstablishment\"" })
                + member("name", { "", "\"Hotel A\"", "\"Hotel B\"" })
                + member("geo", { "", "{\"@type\": \"GeoCoordinates\", \"latitude\": 52.5, \"longitude\": 13.4}" })
                + '}';
        }
        // Without random parts, so two persons in one input are exact duplicates.
        return "{\"@type\": \"Person\", \"name\": \"Jane Sample\"}";
    }

    QRandomGenerator random;
    QList<QByteArray> kinds;
};

// Elements of one kind that look alike, so that every pair is compared, and none is the same.
QJsonObject lookalike(const QByteArray &kind, int i)
{
    // The index picks the first character, from U+4E00 upwards. It has to stay below 35328,
    // because U+D800 and the code units after it are surrogates and not characters of their own.
    if (kind == "event") {
        // names that differ in their first letter share no prefix
        return QJsonObject { { u"@type"_s, u"Event"_s }, { u"name"_s, QString(QString(QChar(0x4e00 + i)) + u" show"_s) },
            { u"startDate"_s, u"2027-03-01T20:00:00+01:00"_s } };
    }
    // The start moves by one minute per index: 61 gives 01:01 UTC on 1 March, and 1440 is already
    // 2 March. No two indexes share a moment.
    const QDateTime from(QDate(2027, 3, 1), QTime(0, 0), Qt::UTC);
    return QJsonObject { { u"@type"_s, u"Ticket"_s }, { u"validFrom"_s, from.addSecs(60 * i).toString(Qt::ISODate) } };
}

// Gives the form elements take when nothing else is around, in a post-processor of its own. No
// context date is set, in line with the run this is compared with.
QJsonArray postprocessAlone(const QJsonArray &elements)
{
    ExtractorPostprocessor postproc;
    postproc.process(JsonLdDocument::fromJson(elements));
    return JsonLdDocument::toJson(postproc.result());
}
} // namespace

// Each table-driven test has a function ending in _data that supplies its rows. The tests build
// their own post-processors and share only the constant stations.
class ExtractorPostprocessorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void process_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // The first number has spaces and a leading zero, so the two bookings only match once "
        // 0902 " has been normalized to "902". The seat, known to the second booking alone, must
        // survive the merge.
        QTest::newRow("same booking twice, the second with more facts, gives one")
            << "[" + flightRes("Q7XK2P", " 0902 ", "FRA", "LHR", "2027-01-15T10:00:00+01:00") + ","
                + flightRes("Q7XK2P", "902", "FRA", "LHR", "2027-01-15T10:00:00+01:00", R"(, "airplaneSeat": "14C")")
                + "]"
            << QByteArray(R"([{"@type": "FlightReservation", "reservationNumber": "Q7XK2P", "airplaneSeat": "14C",
                "reservationFor": {"flightNumber": "902", "departureAirport": {"iataCode": "FRA"}}}])");

        // The offsets matter for the order: 18:00-05:00 on 20 January is 23:00 UTC, still before
        // the flight at 15:00 UTC on the 21st.
        QTest::newRow("four legs out of order come out in time order")
            << "[" + flightRes("A1", "LH3", "LHR", "JFK", "2027-01-16T11:00:00Z") + ","
                + flightRes("A1", "LH1", "FRA", "LHR", "2027-01-15T10:00:00+01:00") + ","
                + flightRes("A1", "LH9", "LHR", "FRA", "2027-01-21T15:00:00Z") + ","
                + flightRes("A1", "LH7", "JFK", "LHR", "2027-01-20T18:00:00-05:00") + "]"
            << QByteArray(R"([{"reservationFor": {"flightNumber": "LH1"}}, {"reservationFor": {"flightNumber": "LH3"}},
                {"reservationFor": {"flightNumber": "LH7"}}, {"reservationFor": {"flightNumber": "LH9"}}])");

        // The notice names no flight, so the booking number is what links it to the booking. It
        // has a modification time and the plain booking has none, and the result is expected to be
        // cancelled whichever comes first.
        const QByteArray cancellation = R"({"@type": "FlightReservation", "reservationNumber": "Q7XK2P",
            "reservationStatus": "ReservationCancelled", "modifiedTime": "2027-01-02T09:00:00+01:00"})";
        const auto booking = flightRes("Q7XK2P", "LH902", "FRA", "LHR", "2027-01-15T10:00:00+01:00");
        const QByteArray cancelledFlight = R"([{"@type": "FlightReservation", "reservationNumber": "Q7XK2P",
            "reservationStatus": "ReservationCancelled",
            "reservationFor": {"flightNumber": "LH902"}}])";
        QTest::newRow("cancellation after its booking merges and is cancelled")
            << "[" + booking + "," + cancellation + "]" << cancelledFlight;
        QTest::newRow("booking after its cancellation stays cancelled")
            << "[" + cancellation + "," + booking + "]" << cancelledFlight;
        // Here the booking was changed on 3 January, a day after the notice, so it wins although
        // it arrives later and states no status itself. The expected "ReservationConfirmed" has to
        // be filled in.
        QTest::newRow("booking confirmed after the cancellation is confirmed") << "[" + cancellation + ","
                + flightRes("Q7XK2P", "LH902", "FRA", "LHR", "2027-01-15T10:00:00+01:00",
                    R"(, "modifiedTime": "2027-01-03T09:00:00+01:00")")
                + "]" << QByteArray(R"([{"reservationStatus": "ReservationConfirmed",
                "reservationFor": {"flightNumber": "LH902"}}])");

        // The local times have no offset and get one from the airport found by name: 07:00 in
        // Munich becomes +01:00 and 08:10 in London +00:00. Clock times stay as written; they are
        // not converted.
        QTest::newRow("flight known by airport names gets codes, coordinates and zones")
            << QByteArray(R"([{"@type": "FlightReservation", "reservationNumber": "Q7XK2P",
                "reservationFor": {"@type": "Flight", "flightNumber": "LH2472",
                "departureAirport": {"@type": "Airport", "name": "München Flughafen"},
                "arrivalAirport": {"@type": "Airport", "name": "London Heathrow"},
                "departureTime": "2027-01-15T07:00:00", "arrivalTime": "2027-01-15T08:10:00"}}])")
            << QByteArray(R"([{"reservationFor": {
                "departureAirport": {"iataCode": "MUC", "address": {"addressCountry": "DE"},
                    "geo": {"@type": "GeoCoordinates"}},
                "arrivalAirport": {"iataCode": "LHR", "address": {"addressCountry": "GB"}},
                "departureTime": {"@type": "QDateTime", "@value": "2027-01-15T07:00:00+01:00", "timezone": "Europe/Berlin"},
                "arrivalTime": {"@type": "QDateTime", "@value": "2027-01-15T08:10:00+00:00", "timezone": "Europe/London"}
                }}])");

        // The gate is known only to the loose flight. One element must remain, with the gate
        // inside the booked flight.
        QTest::newRow("trip folded into the reservation that books it")
            << "[" + booking + R"(, {"@type": "Flight", "flightNumber": "LH902", "departureGate": "B20",
                    "departureAirport": {"@type": "Airport", "iataCode": "FRA"},
                    "arrivalAirport": {"@type": "Airport", "iataCode": "LHR"},
                    "departureTime": "2027-01-15T10:00:00+01:00"}])"
            << QByteArray(R"([{"@type": "FlightReservation", "reservationFor": {"departureGate": "B20"}}])");

        // Only the journey has a booking number. Three elements go in and two come out: the legs,
        // each with the number copied to it, and no journey.
        QTest::newRow("journey spread over its two legs")
            << "[" + trainRes("JRN42", hamburg, frankfurt, "2027-01-15T08:00:00+01:00", "2027-01-15T12:00:00+01:00")
                + "," + trainRes({}, hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + ","
                + trainRes({}, hannover, frankfurt, "2027-01-15T09:40:00+01:00", "2027-01-15T12:00:00+01:00") + "]"
            << QByteArray(
                   R"([{"reservationNumber": "JRN42", "reservationFor": {"arrivalStation": {"name": "Hannover Hbf"}}},
                {"reservationNumber": "JRN42", "reservationFor": {"departureStation": {"name": "Hannover Hbf"}}}])");

        // Copying the journey's properties must not replace a person by the company that booked.
        QTest::newRow("journey booked by a company keeps the legs' travellers")
            << "["
                + trainRes("JRN42", hamburg, frankfurt, "2027-01-15T08:00:00+01:00", "2027-01-15T12:00:00+01:00",
                    R"({"@type": "Organization", "name": "Example GmbH"})")
                + "," + trainRes({}, hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + ","
                + trainRes({}, hannover, frankfurt, "2027-01-15T09:40:00+01:00", "2027-01-15T12:00:00+01:00") + "]"
            << QByteArray(R"([{"reservationNumber": "JRN42", "underName": {"@type": "Person", "name": "Jane Sample"}},
                {"reservationNumber": "JRN42", "underName": {"@type": "Person", "name": "Jane Sample"}}])");

        // The flight leaves when a second train leg would, but it is not part of the rail journey.
        // All three elements stay, and the null says that the first leg must not receive a booking
        // number.
        QTest::newRow("journey not spread onto a flight leg")
            << "[" + trainRes("JRN42", hamburg, frankfurt, "2027-01-15T08:00:00+01:00", "2027-01-15T12:00:00+01:00")
                + "," + trainRes({}, hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + ","
                + flightRes("F1", "LH1", "HAJ", "FRA", "2027-01-15T09:40:00+01:00",
                    R"(, "arrivalTime": "2027-01-15T12:00:00+01:00")")
                + "]"
            << QByteArray(
                   R"([{"reservationNumber": "JRN42"}, {"reservationNumber": null}, {"reservationNumber": "F1"}])");

        QTest::newRow("reservation under an organisation keeps it")
            << QByteArray(R"([{"@type": "LodgingReservation", "reservationNumber": "H1",
                "underName": {"@type": "Organization", "name": "Example GmbH"},
                "checkinTime": "2027-01-15T15:00:00+01:00", "checkoutTime": "2027-01-16T11:00:00+01:00",
                "reservationFor": {"@type": "LodgingBusiness", "name": "Hotel Am Hafen"}}])")
            << QByteArray(R"([{"underName": {"@type": "Organization", "name": "Example GmbH"}}])");

        // The replacements give the second booking another traveller and add a gate to its flight
        // only. The travellers stay separate, but the first one's flight has to gain the gate as
        // well.
        QTest::newRow("two travellers of one flight share the merged flight")
            << "[" + flightRes("Q7XK2P", "LH902", "FRA", "LHR", "2027-01-15T10:00:00+01:00") + ","
                + QByteArray(flightRes("Q7XK2P", "LH902", "FRA", "LHR", "2027-01-15T10:00:00+01:00",
                                 R"(, "airplaneSeat": "14D")"))
                      .replace("Jane Sample", "John Sample")
                      .replace(R"("departureTime")", R"("departureGate": "B20", "departureTime")")
                + "]"
            << QByteArray(R"([{"underName": {"name": "Jane Sample"}, "reservationFor": {"departureGate": "B20"}},
                {"underName": {"name": "John Sample"}, "reservationFor": {"departureGate": "B20"}}])");

        QTest::newRow("incomplete elements are kept")
            << QByteArray(R"([{"@type": "FlightReservation", "reservationNumber": "X"}])")
            << QByteArray(R"([{"@type": "FlightReservation", "reservationNumber": "X"}])");
    }

    void process()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const auto want = jsonArray(expected);
        // An empty expectation would be met by an empty result, so a row has to name at least one
        // element.
        QVERIFY(!want.isEmpty());
        const auto got = postprocess(jsonArray(input));
        QString path;
        if (!contains(got, want, path)) {
            qWarning().noquote() << "at" << path << TestSupport::compact(got);
            QFAIL("result differs");
        }
    }

    // Input no extractor should give, but a document or script may: finishes, never grows.
    void hostileInput_data()
    {
        QTest::addColumn<QByteArray>("input");

        // The inner reservation equals the first element, so what a reservation books is itself
        // the same as a top-level reservation.
        QTest::newRow("a reservation booking a reservation") << "["
                + flightRes("A", "1", "FRA", "LHR", "2027-01-15T10:00:00Z") + R"(, {"@type": "FlightReservation",
                "reservationFor": )"
                + flightRes("A", "1", "FRA", "LHR", "2027-01-15T10:00:00Z") + "}]";
        QTest::newRow("wrong types everywhere")
            << QByteArray(R"([{"@type": "FlightReservation", "underName": 42, "reservedTicket": "x",
                "reservationFor": {"@type": "TrainTrip"}, "potentialAction": [1, {"@type": "ViewAction"}]},
                {"@type": "TrainReservation", "reservationFor": {"@type": "Flight"}, "underName": [1, 2]}])");
        // Converting such times between zones can leave the range of four-digit years. The last
        // one, 23:59:59+14:00, is still 09:59:59 UTC on the same day.
        QTest::newRow("times at the ends of the calendar") << "["
                + flightRes(
                    "A", "1", "FRA", "LHR", "0001-01-01T00:00:00Z", R"(, "arrivalTime": "9999-12-31T23:59:59Z")")
                + "," + flightRes("B", "2", "FRA", "LHR", "9999-12-31T23:59:59+14:00") + "]";
        // Each name is 13 bytes repeated 2000 times, 26,000 bytes, which makes repeated searching
        // for a terminal in the name costly.
        QTest::newRow("a long name full of terminals") << QByteArray(
            R"([{"@type": "Flight", "departureAirport": {"@type": "Airport", "name": ")"
            + QByteArray("Frankfurt T1 ").repeated(2000) + R"("}, "arrivalAirport": {"@type": "Airport", "name": ")"
            + QByteArray("Terminal T2, ").repeated(2000) + R"("}}])");
        QTest::newRow("a ticket token that is almost a boarding pass")
            << QByteArray(R"([{"@type": "FlightReservation", "reservedTicket": {"@type": "Ticket", "ticketToken":
                "aztecCode:M9SAMPLE/JANE         EABC123 FRALHRLH 0902 123Y012A0007 1FF"}}])");
        {
            QByteArray many = "[";
            for (int i = 0; i < 50; ++i) {
                many += trainRes({}, hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + ",";
            }
            // The last of 51 equal legs is the only one with a number. As a journey it finds
            // others that both start and end like it, so the check for two different legs is put
            // to work.
            many += trainRes("J", hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + "]";
            QTest::newRow("the same leg many times") << many;
        }
    }

    void hostileInput()
    {
        QFETCH(QByteArray, input);
        const auto values = JsonLdDocument::fromJson(jsonArray(input));
        // Makes sure the row still holds elements after parsing; with none, the checks below would
        // hold without testing anything.
        QVERIFY(!values.isEmpty());
        ExtractorPostprocessor postproc;
        postproc.process(values);
        const auto result = postproc.result();
        // Merging, folding and spreading can remove elements but never add any. The second call
        // has to return the same list, so finishing twice changes nothing.
        QVERIFY(result.size() <= values.size());
        QCOMPARE(postproc.result(), result);
    }

    void equalStartTimesKeepArrivalOrder()
    {
        const auto input = jsonArray("[" + flightRes("B", "LH2", "FRA", "MUC", "2027-01-15T10:00:00+01:00") + ","
            + flightRes("A", "LH1", "FRA", "LHR", "2027-01-15T10:00:00+01:00") + "]");
        const auto got = postprocess(input);
        QCOMPARE(got.size(), 2);
        // B arrived first and must stay first, although both its booking number and its flight
        // number would sort behind those of A.
        QCOMPARE(got.at(0)[u"reservationNumber"].toString(), u"B"_s);
        QCOMPARE(got.at(1)[u"reservationNumber"].toString(), u"A"_s);
    }

    void resultAgainAfterMoreInput()
    {
        // The legs arrive after the journey was finished once: the steps run again over all.
        ExtractorPostprocessor postproc;
        postproc.process(JsonLdDocument::fromJson(jsonArray("["
            + trainRes("JRN42", hamburg, frankfurt, "2027-01-15T08:00:00+01:00", "2027-01-15T12:00:00+01:00") + ","
            + trainRes({}, hamburg, hannover, "2027-01-15T08:00:00+01:00", "2027-01-15T09:20:00+01:00") + "]")));
        const auto first = postproc.result();
        // One leg is not enough to spread the journey, so both elements are still there.
        QCOMPARE(first.size(), 2);
        QCOMPARE(postproc.result(), first);
        postproc.process(JsonLdDocument::fromJson(jsonArray(
            "[" + trainRes({}, hannover, frankfurt, "2027-01-15T09:40:00+01:00", "2027-01-15T12:00:00+01:00") + "]")));
        const auto second = postproc.result();
        // Three elements have arrived by now. The journey has been spread and removed, which
        // leaves the two legs, and both must carry its number.
        QCOMPARE(second.size(), 2);
        for (const auto &leg : second) {
            QCOMPARE(JsonLd::valueAs<Reservation>(leg).reservationNumber(), u"JRN42"_s);
        }
    }

    // The size is that of the first batch, and the second has half as many: 12 stands for 12 and
    // then 6 elements.
    void matchesPairwiseReference_data()
    {
        QTest::addColumn<QList<QByteArray>>("kinds");
        QTest::addColumn<int>("size");
        QTest::newRow("flights") << QList<QByteArray> { "flightReservation", "flight" } << 12;
        QTest::newRow("trains and buses")
            << QList<QByteArray> { "trainReservation", "busReservation", "trainTrip" } << 12;
        QTest::newRow("travellers of one flight") << QList<QByteArray> { "passenger" } << 8;
        QTest::newRow("stays") << QList<QByteArray> { "lodgingReservation", "business" } << 10;
        QTest::newRow("tickets") << QList<QByteArray> { "ticket" } << 12;
        QTest::newRow("mixed") << QList<QByteArray> { "flightReservation", "trainReservation", "lodgingReservation",
            "eventReservation", "business", "flight", "ticket", "person" }
                               << 16;
    }

    // The pairs an index lets the post-processor skip are never pairs that match.
    void matchesPairwiseReference()
    {
        QFETCH(QList<QByteArray>, kinds);
        QFETCH(int, size);
        // Each row makes 250 runs of two batches, so 500 comparisons. The seed starts over for
        // every row, so a failure is identified by the row name and the seed.
        for (quint32 seed = 1; seed <= 250; ++seed) {
            RandomElements random(seed, kinds);
            const auto first = random.elements(size);
            const auto second = random.elements(size / 2);
            ExtractorPostprocessor postproc;
            PairwiseReference reference;
            // The result is asked for after each batch. The second batch thus meets elements that
            // were already merged, folded and sorted, and both sides have to carry on from there
            // in the same way.
            for (const auto &batch : { first, second }) {
                postproc.process(JsonLdDocument::fromJson(batch));
                reference.process(JsonLdDocument::fromJson(batch));
                // Compared as text, so the order of the elements counts. The order of members
                // within an object does not, since QJsonObject keeps its keys sorted.
                const auto actual = QJsonDocument(JsonLdDocument::toJson(postproc.result())).toJson();
                const auto expected = QJsonDocument(JsonLdDocument::toJson(reference.result())).toJson();
                // The input is printed before the comparison because QCOMPARE leaves the function
                // when it fails.
                if (actual != expected) {
                    qWarning().noquote() << "seed" << seed << QJsonDocument(first).toJson()
                                         << QJsonDocument(second).toJson();
                }
                QCOMPARE(actual, expected);
            }
        }
    }

    // In each row the repeated element and the detailed one are the same but for one extra member,
    // so they merge while there is budget. Their times differ from those of the lookalikes.
    void exhaustedBudgetKeepsEverything_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QJsonObject>("repeated");
        QTest::addColumn<QJsonObject>("detailed");

        const QJsonObject opening { { u"@type"_s, u"Event"_s }, { u"name"_s, u"Opening"_s },
            { u"startDate"_s, u"2027-03-02T20:00:00+01:00"_s } };
        auto openingWithUrl = opening;
        openingWithUrl.insert(u"url"_s, u"https://example.org/opening"_s);
        QTest::newRow("similar events at one time") << QByteArray("event") << opening << openingWithUrl;

        const QJsonObject ticket { { u"@type"_s, u"Ticket"_s }, { u"ticketNumber"_s, u"T1"_s },
            { u"validFrom"_s, u"2027-02-01T00:00:00Z"_s } };
        auto ticketWithName = ticket;
        ticketWithName.insert(u"name"_s, u"Day ticket"_s);
        QTest::newRow("tickets told apart by their day only") << QByteArray("ticket") << ticket << ticketWithName;
    }

    // Past the budget the elements are kept as they are; what was merged before stays merged.
    void exhaustedBudgetKeepsEverything()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QJsonObject, repeated);
        QFETCH(QJsonObject, detailed);

        // enough pairs of lookalikes to spend the budget
        int count = 2;
        // Finds the smallest count whose pairs exceed the budget. With a budget of 10 it would
        // stop at 6, since 5 elements make 10 pairs and 6 make 15. The product is formed in 64
        // bits, so a large count cannot overflow int.
        while (qint64(count) * (count - 1) / 2 <= WorkBudget::Comparisons) {
            ++count;
        }
        QJsonArray input { repeated, detailed };
        QJsonArray expected = postprocessAlone(input);
        // Confirms that the first two really merge when they are alone; the rest of the
        // expectation is built on that.
        QCOMPARE(expected.size(), 1);
        for (int i = 0; i < count; ++i) {
            input.push_back(lookalike(kind, i));
            // Each lookalike is processed by itself, because normalization may still change an
            // element that merges with nothing.
            expected.push_back(postprocessAlone(QJsonArray { lookalike(kind, i) }).at(0));
        }
        // Comes last, when the budget is spent. Earlier it would have merged into the first
        // element; now it has to remain as one of its own, so count + 2 elements are expected.
        input.push_back(repeated);
        expected.push_back(postprocessAlone(QJsonArray { repeated }).at(0));

        // Qt Test fails the row if this message does not appear, and each expected message is used
        // up by one occurrence. Together with the next call this requires the warning exactly
        // once.
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(u"Post-processing exceeds its work budget of %1 comparisons, remaining elements kept unmerged"_s
                    .arg(WorkBudget::Comparisons)));
        // Set after the expected elements were computed, so it guards the full run below.
        QTest::failOnWarning(QRegularExpression(u"work budget"_s));
        ExtractorPostprocessor postproc;
        postproc.process(JsonLdDocument::fromJson(input));
        const auto got = JsonLdDocument::toJson(postproc.result());
        QCOMPARE(got.size(), expected.size());
        for (const auto &element : expected) {
            // Whole elements are compared, without regard to their place. Together with the equal
            // sizes this catches an element that was dropped, changed or merged too late.
            if (!got.contains(element)) {
                qWarning().noquote() << "missing" << QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact);
                QFAIL("element lost or changed");
            }
        }
    }

    // The input is processed before the move and finished after it, so the pending elements have
    // to travel with the object. The old object is not used again.
    void movedFromKeepsResult()
    {
        ExtractorPostprocessor postproc;
        postproc.process(JsonLdDocument::fromJson(
            jsonArray("[" + flightRes("A", "LH1", "FRA", "LHR", "2027-01-15T10:00:00Z") + "]")));
        ExtractorPostprocessor moved(std::move(postproc));
        QCOMPARE(moved.result().size(), 1);
    }
};

// Needs only a core application and no display; the .moc file included below holds the meta-object
// code for the class above.
QTEST_GUILESS_MAIN(ExtractorPostprocessorTest)
#include "tst_extractorpostprocessor.moc"
