/*
 * Compares the output of the JSON-LD import filter with complete expected results. A table row
 * holds an input object and the array it must turn into, both as JSON text, so members that have
 * to survive unchanged are checked together with the rewritten ones. Two more tests feed very wide
 * and very deep documents to the filter and then to JsonLdDocument::fromJson. Qt Test runs a
 * function ending in _data before the test of the same name, which then runs once per row.
 */
#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldimportfilter.h"
#include "shared/json.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

class JsonLdImportFilterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows compare as parsed JSON, so the order of members inside an object is irrelevant, while
    // the order of array elements has to match.
    void filter_data()
    {
        // Columns have to exist before the first row, and the values streamed into a row must
        // follow their order and types.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // Results follow the order of the type list, and each copy carries the other members. The
        // type names are mapped too: Restaurant to FoodEstablishment, Hotel to LodgingBusiness.
        QTest::newRow("two types give two objects")
            << R"({"@type":["Restaurant","Hotel"],"name":"Inn"})"_ba
            << R"([{"@type":"FoodEstablishment","name":"Inn"},{"@type":"LodgingBusiness","name":"Inn"}])"_ba;
        // Equal types are not merged, and an entry that is not a string gives no object: three
        // entries, two results.
        QTest::newRow("repeated type gives one object per entry")
            << R"({"@type":["Person","Person",3],"name":"A"})"_ba
            << R"([{"@type":"Person","name":"A"},{"@type":"Person","name":"A"}])"_ba;
        // The string between the two objects is skipped without ending the walk, and the members
        // after it are still filtered.
        QTest::newRow("graph members in order")
            << R"({"@graph":[{"@type":"Person","name":"A"},"junk",{"@type":"Hotel","name":"H"}]})"_ba
            << R"([{"@type":"Person","name":"A"},{"@type":"LodgingBusiness","name":"H"}])"_ba;
        // An object that says nothing about its type yields an empty array rather than an untyped
        // result.
        QTest::newRow("neither type nor graph") << R"({"name":"A"})"_ba
                                                << "[]"_ba;
        // The prefix must be ignored when choosing the rules, because provider still turns into
        // airline here, although the type text itself is written back unchanged.
        QTest::newRow("prefixed unmapped type keeps its text")
            << R"({"@type":"http://schema.org/Flight","provider":{"@type":"Airline","name":"X"}})"_ba
            << R"([{"@type":"http://schema.org/Flight","airline":{"@type":"Airline","name":"X"}}])"_ba;
        // A mapped type is replaced by the bare target name, so the https prefix disappears along
        // with MusicEvent.
        QTest::newRow("prefixed mapped type loses its prefix")
            << R"({"@type":"https://schema.org/MusicEvent","name":"Gig"})"_ba
            << R"([{"@type":"Event","name":"Gig"}])"_ba;

        // Only the text changes to a boolean here; the member keeps its name and place.
        QTest::newRow("restaurant accepts reservations")
            << R"({"@type":"Restaurant","name":"R","acceptsReservations":"Yes"})"_ba
            << R"([{"@type":"FoodEstablishment","name":"R","acceptsReservations":true}])"_ba;
        QTest::newRow("restaurant refuses reservations")
            << R"({"@type":"Restaurant","name":"R","acceptsReservations":"No"})"_ba
            << R"([{"@type":"FoodEstablishment","name":"R","acceptsReservations":false}])"_ba;
        // The lower-case spelling is deliberate: the comparison with "Yes" and "No" is
        // case-sensitive, so other text counts as a link. The member is then removed and its text
        // becomes the action's target.
        QTest::newRow("restaurant reservation link becomes an action")
            << R"({"@type":"Restaurant","name":"R","acceptsReservations":"yes"})"_ba
            << R"([{"@type":"FoodEstablishment","name":"R","potentialAction":[{"@type":"ReserveAction","target":"yes"}]}])"_ba;

        // Three trips give three reservations. Each copy repeats the reservation number and holds
        // its trip as a plain object instead of an array.
        QTest::newRow("one reservation per trip")
            << R"({"@type":"TrainReservation","reservationNumber":"X","reservationFor":[{"@type":"TrainTrip","trainNumber":"1"},{"@type":"TrainTrip","trainNumber":"2"},{"@type":"TrainTrip","trainNumber":"3"}]})"_ba
            << R"([{"@type":"TrainReservation","reservationNumber":"X","reservationFor":{"@type":"TrainTrip","trainNumber":"1"}},{"@type":"TrainReservation","reservationNumber":"X","reservationFor":{"@type":"TrainTrip","trainNumber":"2"}},{"@type":"TrainReservation","reservationNumber":"X","reservationFor":{"@type":"TrainTrip","trainNumber":"3"}}])"_ba;
        // Splitting by trip would leave zero reservations here, so the empty array is passed
        // through and the reservation survives.
        QTest::newRow("empty trip array stays") << R"({"@type":"TrainReservation","reservationFor":[]})"_ba
                                                << R"([{"@type":"TrainReservation","reservationFor":[]}])"_ba;

        // The token is moved, not copied: it is gone from the reservation afterwards.
        QTest::newRow("ticket token moves into a new ticket")
            << R"({"@type":"FlightReservation","ticketToken":"qrcode:123"})"_ba
            << R"([{"@type":"FlightReservation","reservedTicket":{"@type":"Ticket","ticketToken":"qrcode:123"}}])"_ba;
        // Both members move in one pass, and what the ticket already contains, such as its name,
        // is kept.
        QTest::newRow("ticket token and number into the existing ticket")
            << R"({"@type":"FlightReservation","ticketToken":"qrcode:123","ticketNumber":"42","reservedTicket":{"@type":"Ticket","name":"T"}})"_ba
            << R"([{"@type":"FlightReservation","reservedTicket":{"@type":"Ticket","name":"T","ticketToken":"qrcode:123","ticketNumber":"42"}}])"_ba;
        // The ticket's own token takes precedence. The outer one stays where it was, so neither
        // value is lost.
        QTest::newRow("ticket with its own token keeps both")
            << R"({"@type":"FlightReservation","ticketToken":"qrcode:new","reservedTicket":{"@type":"Ticket","ticketToken":"qrcode:old"}})"_ba
            << R"([{"@type":"FlightReservation","ticketToken":"qrcode:new","reservedTicket":{"@type":"Ticket","ticketToken":"qrcode:old"}}])"_ba;
        // With several tickets the token goes to the first one, A. Ticket B is unchanged and the
        // array stays an array.
        QTest::newRow("ticket array keeps its tickets")
            << R"({"@type":"EventReservation","ticketToken":"qrcode:1","reservedTicket":[{"@type":"Ticket","name":"A"},{"@type":"Ticket","name":"B"}]})"_ba
            << R"([{"@type":"EventReservation","reservedTicket":[{"@type":"Ticket","name":"A","ticketToken":"qrcode:1"},{"@type":"Ticket","name":"B"}]}])"_ba;
        // Moving the token depends on the type: an Event with the same member is left as it is.
        QTest::newRow("no ticket fix outside reservations")
            << R"({"@type":"Event","name":"E","ticketToken":"qrcode:1"})"_ba
            << R"([{"@type":"Event","name":"E","ticketToken":"qrcode:1"}])"_ba;

        // The missing word is inserted after the prefix: Confirmed becomes ReservationConfirmed.
        QTest::newRow("status without Reservation word")
            << R"({"@type":"LodgingReservation","reservationStatus":"http://schema.org/Confirmed"})"_ba
            << R"([{"@type":"LodgingReservation","reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // The result uses the http form even when the input used https.
        QTest::newRow("status without Reservation word, https")
            << R"({"@type":"LodgingReservation","reservationStatus":"https://schema.org/Confirmed"})"_ba
            << R"([{"@type":"LodgingReservation","reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // Bare words gain the prefix as well, so these three spellings end in the same form.
        QTest::newRow("status without Reservation word or prefix")
            << R"({"@type":"LodgingReservation","reservationStatus":"Cancelled"})"_ba
            << R"([{"@type":"LodgingReservation","reservationStatus":"http://schema.org/ReservationCancelled"}])"_ba;
        // The last path segment alone is not enough for a match; a foreign prefix prevents the
        // rewrite.
        QTest::newRow("status of another vocabulary stays")
            << R"({"@type":"LodgingReservation","reservationStatus":"http://example.org/Confirmed"})"_ba
            << R"([{"@type":"LodgingReservation","reservationStatus":"http://example.org/Confirmed"}])"_ba;

        // Renaming also reaches the nested membership object, where program and memberNumber
        // change. The values are untouched, so checkinTime ends up holding a plain date.
        QTest::newRow("reservation renames")
            << R"({"@type":"LodgingReservation","price":"12","programMembership":{"@type":"ProgramMembership","program":"P","memberNumber":"7"},"reservationId":"R1","checkinDate":"2024-01-01"})"_ba
            << R"([{"@type":"LodgingReservation","totalPrice":"12","programMembershipUsed":{"@type":"ProgramMembership","programName":"P","membershipNumber":"7"},"reservationNumber":"R1","checkinTime":"2024-01-01"}])"_ba;
        // When the new name is already taken, both members stay with their own values, 1 and 2.
        QTest::newRow("rename never overwrites") << R"({"@type":"EventReservation","price":1,"totalPrice":2})"_ba
                                                 << R"([{"@type":"EventReservation","price":1,"totalPrice":2}])"_ba;
        // checkinUrl and cancelReservationUrl are consumed, while url is kept beside the action
        // made from it. The array lists cancel, check-in, view, although the input names check-in
        // first.
        QTest::newRow("URL properties become actions")
            << R"({"@type":"FlightReservation","checkinUrl":"https://example.org/c","cancelReservationUrl":"https://example.org/x","url":"https://example.org/v"})"_ba
            << R"([{"@type":"FlightReservation","url":"https://example.org/v","potentialAction":[{"@type":"CancelAction","target":"https://example.org/x"},{"@type":"CheckInAction","target":"https://example.org/c"},{"@type":"ViewAction","target":"https://example.org/v"}]}])"_ba;
        // An action of the same type blocks the conversion, so the property remains readable
        // instead of being dropped. The single action object is still wrapped in an array.
        QTest::newRow("existing action keeps the URL property")
            << R"({"@type":"FlightReservation","checkinUrl":"https://example.org/c","potentialAction":{"@type":"CheckInAction","target":"https://example.org/old"}})"_ba
            << R"([{"@type":"FlightReservation","checkinUrl":"https://example.org/c","potentialAction":[{"@type":"CheckInAction","target":"https://example.org/old"}]}])"_ba;

        // The action's url is moved to target, and a lone action comes out as an array with one
        // element.
        QTest::newRow("action target from url")
            << R"({"@type":"Event","potentialAction":{"@type":"ViewAction","url":"https://example.org/a"}})"_ba
            << R"([{"@type":"Event","potentialAction":[{"@type":"ViewAction","target":"https://example.org/a"}]}])"_ba;
        // The second of three targets wins, so the platform outranks position. Its platform list
        // matches through one element even though "x" is unknown, and the target collapses to the
        // template text.
        QTest::newRow("action target prefers the desktop platform")
            << R"({"@type":"Event","potentialAction":[{"@type":"ViewAction","target":[{"urlTemplate":"https://example.org/first","actionPlatform":"http://schema.org/MobileWebPlatform"},{"urlTemplate":"https://example.org/desktop","actionPlatform":["x","http://schema.org/DesktopWebPlatform"]},{"urlTemplate":"https://example.org/later"}]}]})"_ba
            << R"([{"@type":"Event","potentialAction":[{"@type":"ViewAction","target":"https://example.org/desktop"}]}])"_ba;
        // Here the first target names no platform, so taking the first entry would give the wrong
        // link.
        QTest::newRow("desktop platform in https form")
            << R"({"@type":"Event","potentialAction":{"@type":"ViewAction","target":[{"urlTemplate":"https://example.org/first"},{"urlTemplate":"https://example.org/desktop","actionPlatform":"https://schema.org/DesktopWebPlatform"}]}})"_ba
            << R"([{"@type":"Event","potentialAction":[{"@type":"ViewAction","target":"https://example.org/desktop"}]}])"_ba;
        QTest::newRow("desktop platform without prefix")
            << R"({"@type":"Event","potentialAction":{"@type":"ViewAction","target":[{"urlTemplate":"https://example.org/first"},{"urlTemplate":"https://example.org/desktop","actionPlatform":"DesktopWebPlatform"}]}})"_ba
            << R"([{"@type":"Event","potentialAction":[{"@type":"ViewAction","target":"https://example.org/desktop"}]}])"_ba;

        // Two reductions meet here: the list shrinks to its first entry, and that entry shrinks
        // from an object to its address.
        QTest::newRow("image object becomes its url")
            << R"({"@type":"Event","image":[{"@type":"ImageObject","url":"https://example.org/i.png"},"https://example.org/2.png"]})"_ba
            << R"([{"@type":"Event","image":"https://example.org/i.png"}])"_ba;
        // The page's name loses to the event's own, and its url fills a gap. Its @id is not copied
        // although the event has none, and mainEntityOfPage itself is removed.
        QTest::newRow("main entity fills missing members only")
            << R"({"@type":"Event","name":"Own","mainEntityOfPage":{"@type":"WebPage","@id":"x","name":"Page","url":"https://example.org"}})"_ba
            << R"([{"@type":"Event","name":"Own","url":"https://example.org"}])"_ba;

        // A bare date would otherwise read as the start of that day and cut off the last day. The
        // row also covers mapping Festival to Event and reducing the location list to its first
        // place.
        QTest::newRow("event end day means the whole day")
            << R"({"@type":"Festival","endDate":"2024-02-03","location":[{"@type":"Place","name":"A"},{"@type":"Place","name":"B"}]})"_ba
            << R"([{"@type":"Event","endDate":"2024-02-03T23:59:59","location":{"@type":"Place","name":"A"}}])"_ba;
        QTest::newRow("end day with other separators is written in ISO form")
            << R"({"@type":"Event","endDate":"2024/02/03"})"_ba
            << R"([{"@type":"Event","endDate":"2024-02-03T23:59:59"}])"_ba;
        // February 2024 has 29 days, so the text is no valid date and is kept instead of being
        // shifted into March.
        QTest::newRow("impossible end day stays") << R"({"@type":"Event","endDate":"2024-02-30"})"_ba
                                                  << R"([{"@type":"Event","endDate":"2024-02-30"}])"_ba;
        // Single-digit month and day are not interpreted, so no time is appended.
        QTest::newRow("short end day stays") << R"({"@type":"Event","endDate":"2024-2-3"})"_ba
                                             << R"([{"@type":"Event","endDate":"2024-2-3"}])"_ba;
        // A value without a time of day moves to departureDay, so no midnight departure is
        // implied.
        QTest::newRow("flight departure day given as time") << R"({"@type":"Flight","departureTime":"2024-02-03"})"_ba
                                                            << R"([{"@type":"Flight","departureDay":"2024-02-03"}])"_ba;

        // The text is wrapped in a PostalAddress as its street, without any attempt to split it.
        // The name list is reduced to its first entry.
        QTest::newRow("address as text")
            << R"({"@type":"Hotel","name":["H","Other"],"address":"Main Street 1"})"_ba
            << R"([{"@type":"LodgingBusiness","name":"H","address":{"@type":"PostalAddress","streetAddress":"Main Street 1"}}])"_ba;
        QTest::newRow("country object becomes its name")
            << R"({"@type":"PostalAddress","addressCountry":{"@type":"Country","name":"DE"}})"_ba
            << R"([{"@type":"PostalAddress","addressCountry":"DE"}])"_ba;
        // The first link has an @ pair but gives no coordinates, so the search goes on to the
        // second. There 48.858 becomes the latitude and 2.294 the longitude, the trailing 17z is
        // ignored, and both links are kept.
        QTest::newRow("coordinates from the first usable map link")
            << R"({"@type":"Place","hasMap":"https://maps.example.org/@1.5,2.5","map":"https://www.google.com/maps/@48.858,2.294,17z"})"_ba
            << R"([{"@type":"Place","hasMap":"https://maps.example.org/@1.5,2.5","map":"https://www.google.com/maps/@48.858,2.294,17z","geo":{"@type":"GeoCoordinates","latitude":48.858,"longitude":2.294}}])"_ba;
        // Values are filled in one by one: geo keeps its latitude 9, takes longitude 2.5 from the
        // place and gains a type. The map link contributes nothing.
        QTest::newRow("numeric coordinates win over map links")
            << R"({"@type":"Place","latitude":1.5,"longitude":2.5,"map":"https://www.google.com/maps/@48.858,2.294,17z","geo":{"latitude":9}})"_ba
            << R"([{"@type":"Place","latitude":1.5,"longitude":2.5,"map":"https://www.google.com/maps/@48.858,2.294,17z","geo":{"@type":"GeoCoordinates","latitude":9,"longitude":2.5}}])"_ba;
        // The text "1.5" is not converted to a number, so no geo object is created.
        QTest::newRow("coordinates as text are not used")
            << R"({"@type":"Place","latitude":"1.5","longitude":"2.5"})"_ba
            << R"([{"@type":"Place","latitude":"1.5","longitude":"2.5"}])"_ba;
        // Rules apply at each level shown: the hotel inside the reservation and the country inside
        // its address. The country is reduced to its name even without an @type.
        QTest::newRow("nested types are mapped")
            << R"({"@type":"LodgingReservation","reservationFor":{"@type":"Hotel","address":{"@type":"PostalAddress","addressCountry":{"name":"FR"}}}})"_ba
            << R"([{"@type":"LodgingReservation","reservationFor":{"@type":"LodgingBusiness","address":{"@type":"PostalAddress","addressCountry":"FR"}}}])"_ba;
        // The station is renamed twice: its member name depends on the enclosing BusTrip, its type
        // on the object itself.
        QTest::newRow("bus trip of another dialect")
            << R"({"@type":"BusTrip","departureStation":{"@type":"BusStop","name":"A"},"busCompany":{"@type":"Organization","name":"B"}})"_ba
            << R"([{"@type":"BusTrip","departureBusStop":{"@type":"BusStation","name":"A"},"provider":{"@type":"Organization","name":"B"}}])"_ba;
        QTest::newRow("train company")
            << R"({"@type":"TrainTrip","trainCompany":{"@type":"Organization","name":"DB"}})"_ba
            << R"([{"@type":"TrainTrip","provider":{"@type":"Organization","name":"DB"}}])"_ba;
    }

    void filter()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const auto actual = JsonLdImportFilter::filterObject(parseJson(input).toObject());
        // Printed before the comparison because a failing QCOMPARE leaves the function at once.
        if (actual != parseJson(expected).toArray()) {
            qDebug().noquote() << QJsonDocument(actual).toJson(QJsonDocument::Compact);
        }
        QCOMPARE(actual, parseJson(expected).toArray());
    }

    // Hostile documents: many entries must cost time linear in their number.
    void manyEntries_data()
    {
        // The member column holds the inside of an object without its braces; the test adds them.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<int>("minResults");
        QTest::addColumn<int>("maxResults");

        constexpr int count = 100000;
        QByteArray types = "\"@type\":[";
        QByteArray trips = "\"reservationFor\":[";
        for (int i = 0; i < count; ++i) {
            // The comma goes before each entry except the first, giving "T0","T1" and so on
            // without a trailing comma.
            types += (i ? ",\"T" : "\"T") + QByteArray::number(i) + '"';
            trips += (i ? "," : "") + QByteArray(R"({"@type":"TrainTrip","trainNumber":")") + QByteArray::number(i)
                + "\"}";
        }
        types += ']';
        trips += ']';
        // Types and trips both multiply objects: 100000 types with two trips each would make
        // 200000 copies. At most 16 results may come out, and none at all is accepted too.
        QTest::newRow("100000 types") << (types + R"(,"reservationFor":[{"@type":"TrainTrip"},{"@type":"TrainTrip"}])")
                                      << 0 << 16;
        // Many trips under one type are legitimate and must not be cut off, so both bounds equal
        // the number of trips.
        QTest::newRow("100000 trips") << (R"("@type":"TrainReservation",)" + trips) << count << count;
    }

    void manyEntries()
    {
        QFETCH(QByteArray, member);
        QFETCH(int, minResults);
        QFETCH(int, maxResults);
        const auto obj = parseJson('{' + member + '}').toObject();
        // Input that failed to parse and came out empty would otherwise pass the first row, whose
        // lower bound is 0.
        QVERIFY(!obj.isEmpty());
        const auto filtered = JsonLdImportFilter::filterObject(obj);
        // Only the upper bound is checked for the bare filter; the lower one applies to the final
        // values below.
        QVERIFY(filtered.size() <= maxResults);
        const auto values = JsonLdDocument::fromJson(obj);
        QVERIFY(values.size() >= minResults);
        QVERIFY(values.size() <= maxResults);
    }

    void deepNesting()
    {
        // As deep as the JSON parser allows.
        QByteArray json;
        constexpr int depth = 1000;
        for (int i = 0; i < depth; ++i) {
            json += R"({"@type":"Place","name":"n","containedIn":)";
        }
        // The innermost containedIn needs a value. The empty object supplies it, and the next line
        // closes the 1000 objects opened in the loop.
        json += "{}";
        json += QByteArray(depth, '}');
        const auto obj = parseJson(json).toObject();
        // Confirms that the parser accepted this depth; otherwise the checks below would say
        // nothing about nesting.
        QVERIFY(!obj.isEmpty());
        // The inner places stay inside the outer one, so the count is 1 whatever the depth,
        // provided the walk does not exhaust the stack.
        QCOMPARE(JsonLdImportFilter::filterObject(obj).size(), 1);
        QCOMPARE(JsonLdDocument::fromJson(obj).size(), 1);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included afterwards
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(JsonLdImportFilterTest)
#include "tst_jsonldimportfilter.moc"
