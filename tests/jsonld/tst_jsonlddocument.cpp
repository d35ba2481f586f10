/*
 * Checks how model values turn into JSON-LD and back, mostly through data tables that pair an
 * input with its expected result. The helpers at the top use Qt's property reflection to build a
 * value of a given type with its properties filled, which the round-trip test writes, parses again
 * and compares. The rule tables pin down reading and writing separately: reading cases are read
 * and then written again, so their expected text also shows defaults that the writer adds. The
 * later tests cover fixed-offset time zones, lists, single values, type registration and reading
 * on two threads. The type table is shared by the whole process, so names registered by one test
 * stay known to the tests that run after it.
 */
#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "shared/json.h"

#include "model/action.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boatterminal.h"
#include "model/boattrip.h"
#include "model/brand.h"
#include "model/busreservation.h"
#include "model/busstation.h"
#include "model/bustrip.h"
#include "model/cancelaction.h"
#include "model/checkinaction.h"
#include "model/creativework.h"
#include "model/digitaldocument.h"
#include "model/downloadaction.h"
#include "model/emailmessage.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/geocoordinates.h"
#include "model/joinaction.h"
#include "model/localbusiness.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/reserveaction.h"
#include "model/seat.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattraction.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "model/updateaction.h"
#include "model/viewaction.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QTest>
#include <QThread>
#include <QTimeZone>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {
// Model types can refer to each other, so filling needs a limit to end. The outermost value has
// depth 0 and nested values are added while the depth is below 3, so an object at depth 3 gets
// only plain values such as text, numbers and dates.
constexpr int MaxFillDepth = 3;

// Picks one of four time specifications by variant % 4: named zone, UTC, fixed offset, local time.
// The minute also grows with the variant, so two date-times in one object differ: variant 5 gives
// 10:35 in UTC, variant 6 gives 10:36 at +02:00. The variant must stay below 30, since 30 + 30 is
// no longer a valid minute.
QDateTime sampleDateTime(int variant)
{
    const QDate day(2024, 5, 1);
    const QTime time(10, 30 + variant, 0);
    switch (variant % 4) {
    case 0:
        return QDateTime(day, time, QTimeZone("Europe/Berlin"));
    case 1:
        return QDateTime(day, time, Qt::UTC);
    case 2:
        return QDateTime(day, time, Qt::OffsetFromUTC, 7200);
    default:
        return QDateTime(day, time);
    }
}

// Declared ahead of its definition because the two call each other: filledValue asks filledList
// for list properties, and filledList calls filledValue for the elements.
QVariant filledValue(QMetaType type, int depth);

// What a variant-typed property plausibly holds, so nested values of every
// family are covered.
QMetaType variantPropertyType(const char *name)
{
    if (qstrcmp(name, "reservationFor") == 0) {
        return QMetaType::fromType<Flight>();
    }
    if (qstrcmp(name, "reservedTicket") == 0) {
        return QMetaType::fromType<Ticket>();
    }
    if (qstrcmp(name, "underName") == 0) {
        return QMetaType::fromType<Person>();
    }
    // The fallback covers the remaining variant properties. If one of them cannot hold a Place, it
    // needs a branch of its own above.
    return QMetaType::fromType<Place>();
}

// Builds the content of a list property. Callers check the depth limit before calling; the list
// itself adds no level, so its elements are filled at depth + 1, just like a directly nested
// value.
QVariantList filledList(const char *name, int depth)
{
    if (qstrcmp(name, "potentialAction") == 0) {
        // A ViewAction also keeps the reader from making one out of "url".
        return { filledValue(QMetaType::fromType<ViewAction>(), depth + 1) };
    }
    // An object and a bare text together check that a mixed list keeps both kinds of element and
    // their order.
    return { filledValue(QMetaType::fromType<DigitalDocument>(), depth + 1), u"document id"_s };
}

// Every stored property set to a non-default value.
QVariant filledValue(QMetaType type, int depth)
{
    // Starts from a default-constructed value of the type, so properties skipped below keep their
    // defaults. The type must be a gadget: for others metaObject() is null and the loop would
    // dereference it.
    QVariant value(type);
    const auto mo = type.metaObject();
    // The property count includes inherited properties, so base class members are filled too. The
    // index i also feeds the sample numbers and times, which makes them differ between properties
    // of one object.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        // Computed properties are neither written nor read back, so there is nothing to fill in
        // for them.
        if (!prop.isStored() || !prop.isWritable()) {
            continue;
        }
        QVariant v;
        if (prop.isEnumType()) {
            // value(1) is the number of the second enumerator, not the number 1. It is passed on
            // as a plain int, and an enumeration used here needs at least two entries.
            v = prop.enumerator().value(1);
        } else {
            // Enumerations are handled before this switch because each has its own meta type id
            // and would not match QMetaType::Int.
            switch (prop.metaType().id()) {
            case QMetaType::QString:
                // The depth is part of the text, so a nested object's name differs from the outer
                // one: "name 0" outside, "name 1" one level down. A value read into the wrong
                // level then fails the comparison.
                v = QString(QLatin1String(prop.name()) + u' ' + QString::number(depth));
                break;
            case QMetaType::Double:
                // Halves are exact in binary, so the number survives being written as text and
                // parsed again without rounding. Adding i tells neighbours apart: properties 2 and
                // 3 get 14.5 and 15.5, so swapped values are noticed.
                v = 12.5 + i;
                break;
            case QMetaType::Int:
                v = 3;
                break;
            case QMetaType::QDate:
                v = QDate(2024, 5, 2);
                break;
            case QMetaType::QDateTime:
                v = sampleDateTime(i);
                break;
            case QMetaType::QUrl:
                v = QUrl(u"https://example.org/"_s + QLatin1String(prop.name()));
                break;
            case QMetaType::QVariant:
                // At the depth limit v stays invalid and the property is left at its default,
                // which ends the recursion.
                if (depth < MaxFillDepth) {
                    v = filledValue(variantPropertyType(prop.name()), depth + 1);
                }
                break;
            case QMetaType::QVariantList:
                if (depth < MaxFillDepth) {
                    v = filledList(prop.name(), depth);
                }
                break;
            default:
                // The gadget flag must be checked before recursing, since filledValue needs a meta
                // object. Properties of a type without a case here, such as bool, fall through
                // with v invalid and are not filled.
                if (depth < MaxFillDepth && (prop.metaType().flags() & QMetaType::IsGadget)) {
                    v = filledValue(prop.metaType(), depth + 1);
                }
                break;
            }
        }
        if (v.isValid()) {
            // Sets the property through the library's own function, which takes the value as a
            // QVariant, so the type need not be known at compile time.
            JsonLdDocument::writeProperty(value, prop.name(), v);
        }
    }
    return value;
}

// Writing a list puts an "@context" on each element. Removing it keeps the expected texts in the
// tables short; roundTrip and writeRules check the context itself.
QJsonArray withoutContext(QJsonArray array)
{
    for (auto it = array.begin(); it != array.end(); ++it) {
        // toObject() returns a copy, so the changed object has to be assigned back to the array
        // element afterwards.
        auto obj = it->toObject();
        obj.remove("@context"_L1);
        *it = obj;
    }
    return array;
}

// Takes and returns the reservation by value, so a changed temporary can be used directly inside a
// test row. T must have setReservationStatus.
template<typename T>
T cancelled(T res)
{
    res.setReservationStatus(Reservation::ReservationCancelled);
    return res;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// rows for the slot of the same name, which then runs once per row and gets its columns through
// QFETCH, so column names and types must match in both.
class JsonLdDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The row name is not free text: roundTrip compares it with the "@type" that was written. A
    // new model type needs a row whose name is exactly its JSON-LD type name. Reservation has no
    // row because the reader drops that base type, as a row in readRules_data shows.
    void roundTrip_data()
    {
        QTest::addColumn<QMetaType>("type");
        QTest::newRow("Action") << QMetaType::fromType<Action>();
        QTest::newRow("Airline") << QMetaType::fromType<Airline>();
        QTest::newRow("Airport") << QMetaType::fromType<Airport>();
        QTest::newRow("BoatReservation") << QMetaType::fromType<BoatReservation>();
        QTest::newRow("BoatTerminal") << QMetaType::fromType<BoatTerminal>();
        QTest::newRow("BoatTrip") << QMetaType::fromType<BoatTrip>();
        QTest::newRow("Brand") << QMetaType::fromType<Brand>();
        QTest::newRow("BusReservation") << QMetaType::fromType<BusReservation>();
        QTest::newRow("BusStation") << QMetaType::fromType<BusStation>();
        QTest::newRow("BusTrip") << QMetaType::fromType<BusTrip>();
        QTest::newRow("CancelAction") << QMetaType::fromType<CancelAction>();
        QTest::newRow("CheckInAction") << QMetaType::fromType<CheckInAction>();
        QTest::newRow("CreativeWork") << QMetaType::fromType<CreativeWork>();
        QTest::newRow("DigitalDocument") << QMetaType::fromType<DigitalDocument>();
        QTest::newRow("DownloadAction") << QMetaType::fromType<DownloadAction>();
        QTest::newRow("EmailMessage") << QMetaType::fromType<EmailMessage>();
        QTest::newRow("Event") << QMetaType::fromType<Event>();
        QTest::newRow("EventReservation") << QMetaType::fromType<EventReservation>();
        QTest::newRow("Flight") << QMetaType::fromType<Flight>();
        QTest::newRow("FlightReservation") << QMetaType::fromType<FlightReservation>();
        QTest::newRow("FoodEstablishment") << QMetaType::fromType<FoodEstablishment>();
        QTest::newRow("FoodEstablishmentReservation") << QMetaType::fromType<FoodEstablishmentReservation>();
        QTest::newRow("GeoCoordinates") << QMetaType::fromType<GeoCoordinates>();
        QTest::newRow("JoinAction") << QMetaType::fromType<JoinAction>();
        QTest::newRow("LocalBusiness") << QMetaType::fromType<LocalBusiness>();
        QTest::newRow("LodgingBusiness") << QMetaType::fromType<LodgingBusiness>();
        QTest::newRow("LodgingReservation") << QMetaType::fromType<LodgingReservation>();
        QTest::newRow("Organization") << QMetaType::fromType<Organization>();
        QTest::newRow("Person") << QMetaType::fromType<Person>();
        QTest::newRow("Place") << QMetaType::fromType<Place>();
        QTest::newRow("PostalAddress") << QMetaType::fromType<PostalAddress>();
        QTest::newRow("ProgramMembership") << QMetaType::fromType<ProgramMembership>();
        QTest::newRow("RentalCar") << QMetaType::fromType<RentalCar>();
        QTest::newRow("RentalCarReservation") << QMetaType::fromType<RentalCarReservation>();
        QTest::newRow("ReserveAction") << QMetaType::fromType<ReserveAction>();
        QTest::newRow("Seat") << QMetaType::fromType<Seat>();
        QTest::newRow("Taxi") << QMetaType::fromType<Taxi>();
        QTest::newRow("TaxiReservation") << QMetaType::fromType<TaxiReservation>();
        QTest::newRow("Ticket") << QMetaType::fromType<Ticket>();
        QTest::newRow("TouristAttraction") << QMetaType::fromType<TouristAttraction>();
        QTest::newRow("TouristAttractionVisit") << QMetaType::fromType<TouristAttractionVisit>();
        QTest::newRow("TrainReservation") << QMetaType::fromType<TrainReservation>();
        QTest::newRow("TrainStation") << QMetaType::fromType<TrainStation>();
        QTest::newRow("TrainTrip") << QMetaType::fromType<TrainTrip>();
        QTest::newRow("UpdateAction") << QMetaType::fromType<UpdateAction>();
        QTest::newRow("ViewAction") << QMetaType::fromType<ViewAction>();
    }

    void roundTrip()
    {
        QFETCH(QMetaType, type);
        const auto value = filledValue(type, 0);

        // The row name doubles as the expected type, so a type written under its base class's name
        // fails here, before anything is read back.
        const auto json = JsonLdDocument::toJson(value);
        QCOMPARE(json.value("@type"_L1).toString(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(json.value("@context"_L1).toString(), u"http://schema.org"_s);

        // Goes through JSON text instead of handing the object straight back, so number formatting
        // and string escaping are part of the round trip, as they would be with a file.
        const auto read = JsonLdDocument::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
        QCOMPARE(read.size(), 1);
        // Comparing two variants that hold model types does not tell which property differs, so
        // both forms are printed as JSON first. The check has to come before QCOMPARE, which
        // leaves the function on failure.
        if (read.first() != value) {
            qDebug().noquote() << "written:" << compact(json)
                               << "\nread back:" << compact(JsonLdDocument::toJson(read.first()));
        }
        QCOMPARE(read.first(), value);
    }

    // Input JSON-LD read and written again: what the reader makes of it.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("@id and @context are ignored")
            << R"({"@context":"https://schema.org","@id":"urn:x","@type":"Person","name":"A"})"_ba
            << R"([{"@type":"Person","name":"A"}])"_ba;
        // The prefix is only removed for the lookup. Output uses the bare type name, so both
        // spellings of a type end up the same.
        QTest::newRow("type with https prefix") << R"({"@type":"https://schema.org/Person","name":"A"})"_ba
                                                << R"([{"@type":"Person","name":"A"}])"_ba;
        // An unknown type removes the whole value, not just its type, so the result is an empty
        // list and not an object without a type.
        QTest::newRow("unknown type is dropped") << R"({"@type":"Spaceship","name":"A"})"_ba
                                                 << "[]"_ba;
        QTest::newRow("base reservation type is dropped") << R"({"@type":"Reservation","reservationNumber":"X"})"_ba
                                                          << "[]"_ba;
        QTest::newRow("unknown property is skipped") << R"({"@type":"Person","name":"A","shoeSize":44})"_ba
                                                     << R"([{"@type":"Person","name":"A"}])"_ba;
        QTest::newRow("computed property is not read")
            << R"({"@type":"GeoCoordinates","latitude":1.5,"isValid":false})"_ba
            << R"([{"@type":"GeoCoordinates","latitude":1.5}])"_ba;

        // Three spellings of the same status follow: https prefix, no prefix, and the older short
        // name. All are written back in one form, the http IRI.
        QTest::newRow("status with https prefix")
            << R"({"@type":"BusReservation","reservationStatus":"https://schema.org/ReservationCancelled"})"_ba
            << R"([{"@type":"BusReservation","reservationStatus":"http://schema.org/ReservationCancelled"}])"_ba;
        QTest::newRow("status without prefix")
            << R"({"@type":"BusReservation","reservationStatus":"ReservationCancelled"})"_ba
            << R"([{"@type":"BusReservation","reservationStatus":"http://schema.org/ReservationCancelled"}])"_ba;
        QTest::newRow("status in old vocabulary without prefix")
            << R"({"@type":"BusReservation","reservationStatus":"Cancelled"})"_ba
            << R"([{"@type":"BusReservation","reservationStatus":"http://schema.org/ReservationCancelled"}])"_ba;
        // The property is left alone when the name is not recognised. ReservationConfirmed in the
        // output is therefore the default of a new reservation, not something taken from the
        // input.
        QTest::newRow("unknown status keeps the default")
            << R"({"@type":"BusReservation","reservationStatus":"http://schema.org/ReservationLost"})"_ba
            << R"([{"@type":"BusReservation","reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;

        // The reservation status appears in the expected text although the input has none, because
        // enumerations are written even at their default.
        QTest::newRow("int from text")
            << R"({"@type":"FoodEstablishmentReservation","partySize":"12"})"_ba
            << R"([{"@type":"FoodEstablishmentReservation","partySize":12,"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // The text must be a number as a whole: the leading 12 of "12a" is not used. The 0 is
        // stored and written, unlike a double that cannot be parsed, which is left out.
        QTest::newRow("int from bad text is 0")
            << R"({"@type":"FoodEstablishmentReservation","partySize":"12a"})"_ba
            << R"([{"@type":"FoodEstablishmentReservation","partySize":0,"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        QTest::newRow("int from number")
            << R"({"@type":"FoodEstablishmentReservation","partySize":3})"_ba
            << R"([{"@type":"FoodEstablishmentReservation","partySize":3,"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        QTest::newRow("int from fraction is rounded")
            << R"({"@type":"FoodEstablishmentReservation","partySize":2.6})"_ba
            << R"([{"@type":"FoodEstablishmentReservation","partySize":3,"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // The largest int is 2147483647, and 2147483647.6 would round to 2147483648, one too many.
        // The result is 0 and not the nearest value that fits.
        QTest::newRow("int beyond the range is 0")
            << R"({"@type":"FoodEstablishmentReservation","partySize":2147483647.6})"_ba
            << R"([{"@type":"FoodEstablishmentReservation","partySize":0,"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        QTest::newRow("double from text") << R"({"@type":"Ticket","totalPrice":"12.50"})"_ba
                                          << R"([{"@type":"Ticket","totalPrice":12.5}])"_ba;
        // The price stays NaN, its unset state, and NaN is not written, so the property is missing
        // from the output instead of showing 0.
        QTest::newRow("double from bad text is skipped") << R"({"@type":"Ticket","name":"T","totalPrice":"n/a"})"_ba
                                                         << R"([{"@type":"Ticket","name":"T"}])"_ba;

        QTest::newRow("text from whole number") << R"({"@type":"Flight","flightNumber":1234})"_ba
                                                << R"([{"@type":"Flight","flightNumber":"1234"}])"_ba;
        QTest::newRow("text from fraction") << R"({"@type":"Flight","flightNumber":12.5})"_ba
                                            << R"([{"@type":"Flight","flightNumber":"12.5"}])"_ba;
        QTest::newRow("text from negative number keeps its sign") << R"({"@type":"Flight","flightNumber":-5})"_ba
                                                                  << R"([{"@type":"Flight","flightNumber":"-5"}])"_ba;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; going through one would give
        // ...992. The reader has to take whole numbers as integers before turning them into text.
        QTest::newRow("text from number beyond 2^53 keeps its digits")
            << R"({"@type":"Ticket","ticketNumber":9007199254740993})"_ba
            << R"([{"@type":"Ticket","ticketNumber":"9007199254740993"}])"_ba;
        // The name is missing from the output, so it was read as a null text. An empty but
        // non-null text would be written as "".
        QTest::newRow("text from object is an empty value")
            << R"({"@type":"Person","name":{"x":1},"email":"a@example.org"})"_ba
            << R"([{"@type":"Person","email":"a@example.org"}])"_ba;

        // The month comes first here, so 05-01-2024 is the first of May and not the fifth of
        // January. Without an offset or zone the result is local time and is written without a
        // suffix.
        QTest::newRow("date-time in month-day-year form")
            << R"({"@type":"Event","name":"E","startDate":"05-01-2024 10:30"})"_ba
            << R"([{"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00"}])"_ba;
        QTest::newRow("date-time with space instead of T")
            << R"({"@type":"Event","name":"E","startDate":"2024-05-01 10:30"})"_ba
            << R"([{"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00"}])"_ba;
        // Spaces are removed inside the text as well as at its ends: the one before ":00" would
        // otherwise make the time unreadable.
        QTest::newRow("date-time with stray spaces")
            << R"({"@type":"Event","name":"E","startDate":" 2024-05-01T10:30 :00 "})"_ba
            << R"([{"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00"}])"_ba;
        QTest::newRow("date-time in UTC") << R"({"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00Z"})"_ba
                                          << R"([{"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00Z"}])"_ba;
        QTest::newRow("date-time with offset")
            << R"({"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00+05:30"})"_ba
            << R"([{"@type":"Event","name":"E","startDate":"2024-05-01T10:30:00+05:30"}])"_ba;
        QTest::newRow("zoned date-time")
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"Europe/Berlin"}})"_ba
            << R"([{"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"Europe/Berlin"}}])"_ba;
        // The zone wins over the offset and the clock time stays at 10:30, so the moment changes:
        // 10:30+09:00 is 01:30 UTC, while 10:30 in Berlin on that day is +02:00, or 08:30 UTC.
        QTest::newRow("zone replaces the offset, clock time kept")
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+09:00","timezone":"Europe/Berlin"}})"_ba
            << R"([{"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"Europe/Berlin"}}])"_ba;
        // With no usable zone, the offset in the text is all that is left, so the value becomes a
        // fixed-offset time and is written as plain text.
        QTest::newRow("unknown zone keeps the parsed time")
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"Mars/Olympus_Mons"}})"_ba
            << R"([{"@type":"Event","startDate":"2024-05-01T10:30:00+02:00"}])"_ba;
        // "UTC+01" names an offset and not a region, so the value is read as a fixed offset and
        // loses the object form when written again.
        QTest::newRow("offset zone of earlier output is written as text")
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2020-11-18T00:00:00+01:00","timezone":"UTC+01"}})"_ba
            << R"([{"@type":"Event","startDate":"2020-11-18T00:00:00+01:00"}])"_ba;
        QTest::newRow("offset zone replaces the offset, clock time kept")
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"UTC-05:30"}})"_ba
            << R"([{"@type":"Event","startDate":"2024-05-01T10:30:00-05:30"}])"_ba;
        QTest::newRow("unparsable date-time is not written") << R"({"@type":"Event","name":"E","startDate":"soon"})"_ba
                                                             << R"([{"@type":"Event","name":"E"}])"_ba;
        QTest::newRow("date") << R"({"@type":"Flight","departureDay":"2024-05-01"})"_ba
                              << R"([{"@type":"Flight","departureDay":"2024-05-01"}])"_ba;

        // A variant property declares no type of its own, so an object without "@type" gives the
        // reader nothing to create. Compare the airline row below, where the property's declared
        // type fills the gap.
        QTest::newRow("variant property without type is skipped")
            << R"({"@type":"FlightReservation","reservationNumber":"X","reservationFor":{"flightNumber":"LH1"}})"_ba
            << R"([{"@type":"FlightReservation","reservationNumber":"X","reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // The inner Airline has no content, so the Flight around it has none either. The check has
        // to look through nested objects, not just at the first level.
        QTest::newRow("variant property holding only types is skipped")
            << R"({"@type":"FlightReservation","reservationNumber":"X","reservationFor":{"@type":"Flight","airline":{"@type":"Airline"}}})"_ba
            << R"([{"@type":"FlightReservation","reservationNumber":"X","reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // Each level asks whether the level below holds only types; that must not
        // walk the whole remaining tree every time.
        QTest::newRow("deeply nested variant properties are read in full")
            << R"({"@type":"FlightReservation","reservationFor":)"_ba.repeated(500)
                + R"({"@type":"FlightReservation","reservationNumber":"X"})"_ba + "}"_ba.repeated(500)
            << "["_ba
                + R"({"@type":"FlightReservation","reservationStatus":"http://schema.org/ReservationConfirmed","reservationFor":)"_ba
                      .repeated(500)
                + R"({"@type":"FlightReservation","reservationNumber":"X","reservationStatus":"http://schema.org/ReservationConfirmed"})"_ba
                + "}"_ba.repeated(500) + "]"_ba;
        QTest::newRow("untyped object takes the declared type")
            << R"({"@type":"Flight","airline":{"iataCode":"LH"}})"_ba
            << R"([{"@type":"Flight","airline":{"@type":"Airline","iataCode":"LH"}}])"_ba;
        // issuedBy holds an Organization, so only that part of the airline is stored: the name
        // survives, the iataCode is lost and the type is written as Organization.
        QTest::newRow("subclass into base-class property is kept")
            << R"({"@type":"Ticket","issuedBy":{"@type":"Airline","name":"Lufthansa","iataCode":"LH"}})"_ba
            << R"([{"@type":"Ticket","issuedBy":{"@type":"Organization","name":"Lufthansa"}}])"_ba;
        QTest::newRow("station into place property is kept")
            << R"({"@type":"TaxiReservation","pickupLocation":{"@type":"TrainStation","name":"Berlin Hbf"}})"_ba
            << R"([{"@type":"TaxiReservation","pickupLocation":{"@type":"Place","name":"Berlin Hbf"},"reservationStatus":"http://schema.org/ReservationConfirmed"}])"_ba;
        // Organization does not derive from Person, so the value is refused as a whole, even
        // though both have a name that could have been copied.
        QTest::newRow("unrelated type is not taken")
            << R"({"@type":"Ticket","name":"T","underName":{"@type":"Organization","name":"ACME"}})"_ba
            << R"([{"@type":"Ticket","name":"T"}])"_ba;
        // Of the four elements, the text and the known object stay in order; the object of unknown
        // type and the number 3 are dropped without leaving gaps.
        QTest::newRow("list keeps texts and values, drops the rest")
            << R"({"@type":"Ticket","name":"T","subjectOf":["x",{"@type":"DigitalDocument","name":"D"},{"@type":"Nope"},3]})"_ba
            << R"([{"@type":"Ticket","name":"T","subjectOf":["x",{"@type":"DigitalDocument","name":"D"}]}])"_ba;
        QTest::newRow("list from non-array is empty") << R"({"@type":"Event","name":"E","potentialAction":"x"})"_ba
                                                      << R"([{"@type":"Event","name":"E"}])"_ba;
        // The subtype is mapped to the model's closest type on reading and not remembered, so
        // writing gives FoodEstablishment and the original name is lost.
        QTest::newRow("foreign subtype becomes the model's type")
            << R"({"@type":"Restaurant","name":"Chez Nous"})"_ba
            << R"([{"@type":"FoodEstablishment","name":"Chez Nous"}])"_ba;
    }

    void readRules()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // Reads and then writes, so a row fails if either direction changes. The expected text is
        // parsed too, which makes key order and spacing in the tables irrelevant.
        const auto values = JsonLdDocument::fromJson(parseJson(input).toObject());
        const auto actual = withoutContext(JsonLdDocument::toJson(values));
        if (actual != parseJson(expected).toArray()) {
            qDebug().noquote() << QJsonDocument(actual).toJson(QJsonDocument::Compact);
        }
        QCOMPARE(actual, parseJson(expected).toArray());
    }

    // Values written as JSON-LD.
    void writeRules_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("expected");

        Person person;
        person.setName(u""_s);
        QTest::newRow("empty but non-null text is written") << QVariant(person) << R"({"@type":"Person","name":""})"_ba;
        // An empty value does not even get its "@type", so callers can tell it by the empty
        // object.
        QTest::newRow("empty value gives an empty object") << QVariant(Person()) << "{}"_ba;
        QTest::newRow("computed properties are not written") << QVariant(
            GeoCoordinates(52.5, 13.4)) << R"({"@type":"GeoCoordinates","latitude":52.5,"longitude":13.4})"_ba;

        Place place;
        place.setName(u"Somewhere"_s);
        place.setGeo(GeoCoordinates(52.5, 13.4));
        QTest::newRow("nested value, no geoUri")
            << QVariant(place)
            << R"({"@type":"Place","name":"Somewhere","geo":{"@type":"GeoCoordinates","latitude":52.5,"longitude":13.4}})"_ba;

        // Changes the same variable again for the next row. This does not affect the row above,
        // because QVariant(place) made its own copy.
        place.setGeo(GeoCoordinates());
        QTest::newRow("empty nested value disappears")
            << QVariant(place) << R"({"@type":"Place","name":"Somewhere"})"_ba;

        // An enumeration has no unset state, so its default is written as well. A default
        // reservation is therefore never an empty object, unlike the default Person above.
        QTest::newRow("enumeration as vocabulary IRI, also when default")
            << QVariant(TrainReservation())
            << R"({"@type":"TrainReservation","reservationStatus":"http://schema.org/ReservationConfirmed"})"_ba;
        QTest::newRow("enumeration value")
            << QVariant(cancelled(TrainReservation()))
            << R"({"@type":"TrainReservation","reservationStatus":"http://schema.org/ReservationCancelled"})"_ba;

        // One event covers three forms: a named zone needs the object form because an offset alone
        // would lose the zone's name, UTC is text ending in Z, and a fixed offset is text with
        // +01:00.
        Event event;
        event.setStartDate(QDateTime({ 2024, 5, 1 }, { 10, 30 }, QTimeZone("Europe/Berlin")));
        event.setEndDate(QDateTime({ 2024, 5, 1 }, { 12, 0 }, Qt::UTC));
        event.setDoorTime(QDateTime({ 2024, 5, 1 }, { 9, 0 }, Qt::OffsetFromUTC, 3600));
        QTest::newRow("date-time forms")
            << QVariant(event)
            << R"({"@type":"Event","startDate":{"@type":"QDateTime","@value":"2024-05-01T10:30:00+02:00","timezone":"Europe/Berlin"},"endDate":"2024-05-01T12:00:00Z","doorTime":"2024-05-01T09:00:00+01:00"})"_ba;
        // A QTimeZone for UTC is not the same as Qt::UTC in the row above: it is written with
        // +00:00 instead of Z, but still as text and not in the object form.
        Event utcZoned;
        utcZoned.setStartDate(QDateTime({ 2024, 5, 1 }, { 10, 30 }, QTimeZone::utc()));
        QTest::newRow("date-time in the UTC zone as text")
            << QVariant(utcZoned) << R"({"@type":"Event","startDate":"2024-05-01T10:30:00+00:00"})"_ba;

        // These zones are made from seconds and have no region name to keep. 3600 is +01:00, and
        // -19800 is -(5 * 3600 + 30 * 60), so -05:30.
        Event offsetZoned;
        offsetZoned.setStartDate(QDateTime({ 2020, 11, 18 }, { 0, 0 }, QTimeZone(3600)));
        offsetZoned.setEndDate(QDateTime({ 2020, 11, 18 }, { 12, 0 }, QTimeZone(-19800)));
        QTest::newRow("date-time in a zone made from an offset as text")
            << QVariant(offsetZoned)
            << R"({"@type":"Event","startDate":"2020-11-18T00:00:00+01:00","endDate":"2020-11-18T12:00:00-05:30"})"_ba;

        // The price is never set and so is NaN, for which JSON has no number.
        Ticket ticket;
        ticket.setName(u"T"_s);
        QTest::newRow("NaN price and empty list are not written")
            << QVariant(ticket) << R"({"@type":"Ticket","name":"T"})"_ba;
        ticket.setSubjectOf({ u"doc"_s });
        QTest::newRow("one-element list is an array")
            << QVariant(ticket) << R"({"@type":"Ticket","name":"T","subjectOf":["doc"]})"_ba;

        // setIssuedBy stores an Organization, so the airline is cut down to that class on
        // assignment and the iataCode is already gone before anything is written.
        Ticket issued;
        Airline airline;
        airline.setName(u"Lufthansa"_s);
        airline.setIataCode(u"LH"_s);
        issued.setIssuedBy(airline);
        QTest::newRow("subclass stored as base class writes the base class")
            << QVariant(issued) << R"({"@type":"Ticket","issuedBy":{"@type":"Organization","name":"Lufthansa"}})"_ba;

        QTest::newRow("plain value gives an empty object") << QVariant(42) << "{}"_ba;
    }

    void writeRules()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, expected);
        auto actual = JsonLdDocument::toJson(value);
        // Empty values, and plain ones such as 42, give an object without any keys, so the context
        // can only be expected when something was written.
        if (!actual.isEmpty()) {
            QCOMPARE(actual.value("@context"_L1).toString(), u"http://schema.org"_s);
            actual.remove("@context"_L1);
        }
        QCOMPARE(actual, parseJson(expected).toObject());
    }

    // Stored files hold fixed offsets in the zone form; they must read back as the
    // values the library makes today, or a reservation read again differs from itself.
    void readOffsetZones_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("one hour ahead") << R"({"@value":"2020-11-18T00:00:00+01:00","timezone":"UTC+01"})"_ba
                                        << QDateTime({ 2020, 11, 18 }, { 0, 0 }, Qt::OffsetFromUTC, 3600);
        QTest::newRow("hours and minutes behind")
            << R"({"@value":"2020-11-18T00:00:00-05:30","timezone":"UTC-05:30"})"_ba
            << QDateTime({ 2020, 11, 18 }, { 0, 0 }, Qt::OffsetFromUTC, -19800);
        QTest::newRow("UTC itself") << R"({"@value":"2020-11-18T00:00:00+00:00","timezone":"UTC"})"_ba
                                    << QDateTime({ 2020, 11, 18 }, { 0, 0 }, Qt::UTC);
        QTest::newRow("named zone stays a zone")
            << R"({"@value":"2020-11-18T00:00:00+01:00","timezone":"Europe/Berlin"})"_ba
            << QDateTime({ 2020, 11, 18 }, { 0, 0 }, QTimeZone("Europe/Berlin"));
    }

    void readOffsetZones()
    {
        QFETCH(QByteArray, input);
        QFETCH(QDateTime, expected);
        // The rows leave out the "@type" of the date-time object to stay short. It is added here,
        // since the object form is marked by it.
        auto obj = parseJson(input).toObject();
        obj.insert("@type"_L1, "QDateTime"_L1);
        QJsonObject event { { "@type"_L1, "Event"_L1 }, { "startDate"_L1, obj } };
        const auto read = JsonLdDocument::fromJsonSingular(event).value<Event>().startDate();
        // Comparing QDateTime values only compares the moment: 00:00+01:00 equals 23:00 UTC of the
        // day before. The three checks after it make sure that the kind of time, the offset and
        // the clock time match as well.
        QCOMPARE(read, expected);
        QCOMPARE(read.timeSpec(), expected.timeSpec());
        QCOMPARE(read.offsetFromUtc(), expected.offsetFromUtc());
        QCOMPARE(read.time(), expected.time());

        // Repeats the comparison on the whole event, because the model type's own equality is what
        // decides whether a reservation read again counts as unchanged.
        Event expectedEvent;
        expectedEvent.setStartDate(expected);
        QCOMPARE(JsonLdDocument::fromJsonSingular(event), QVariant::fromValue(expectedEvent));
    }

    void listDropsEmptyValues()
    {
        Person person;
        person.setName(u"A"_s);
        // Of the four entries only the named person can be written: the others are an empty
        // Person, an invalid variant and a plain number. Each would give an empty object, and
        // those are left out of the array.
        const auto array = JsonLdDocument::toJson(QList<QVariant> { Person(), person, QVariant(), QVariant(5) });
        QCOMPARE(array.size(), 1);
        QCOMPARE(array.at(0).toObject().value("@context"_L1).toString(), u"http://schema.org"_s);
        QCOMPARE(array.at(0).toObject().value("name"_L1).toString(), u"A"_s);
    }

    void fromJsonSingular()
    {
        // With a list of types the reader makes one value per known type, here two. The singular
        // form returns the first, so the order in "@type" matters.
        const auto obj = parseJson(R"({"@type":["Person","Place"],"name":"A"})"_ba).toObject();
        const auto value = JsonLdDocument::fromJsonSingular(obj);
        QVERIFY(JsonLd::holdsType<Person>(value));
        QCOMPARE(JsonLdDocument::fromJson(obj).size(), 2);
        // When nothing can be read the result is a null variant, so callers can test isNull()
        // without looking at a list first.
        QVERIFY(JsonLdDocument::fromJsonSingular(parseJson(R"({"@type":"Nope"})"_ba).toObject()).isNull());
        QVERIFY(JsonLdDocument::fromJsonSingular(QJsonObject()).isNull());
    }

    void registerType()
    {
        // The expected message must be announced before the call that prints it. The test also
        // fails if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "Type already registered: Person");
        // A name that is already taken keeps its first registration: "Person" still creates a
        // Person afterwards, not a Place.
        JsonLdDocument::registerType("Person", &Place::staticMetaObject, qMetaTypeId<Place>());
        const auto values = JsonLdDocument::fromJson(parseJson(R"({"@type":"Person","name":"A"})"_ba).toObject());
        QCOMPARE(values.size(), 1);
        QVERIFY(JsonLd::holdsType<Person>(values.first()));

        // An application's own name for a model type.
        JsonLdDocument::registerType("Traveller", &Person::staticMetaObject, qMetaTypeId<Person>());
        const auto traveller = JsonLdDocument::fromJson(parseJson(R"({"@type":"Traveller","name":"B"})"_ba).toObject());
        QCOMPARE(traveller.size(), 1);
        QCOMPARE(traveller.first().value<Person>().name(), u"B"_s);
    }

    // Two engines on two threads share the type table and the zone cache.
    void concurrentReading()
    {
        // The document has 60 events that go through six zone names in turn, ten events each.
        // "Nowhere/Else" is not a real zone, so failed lookups happen at the same time as the
        // others. Its events still count, since a bad zone does not drop the value.
        QJsonArray doc;
        const char *zones[]
            = { "Europe/Berlin", "Europe/Paris", "Asia/Tokyo", "America/New_York", "Africa/Abuja", "Nowhere/Else" };
        for (int i = 0; i < 60; ++i) {
            doc.push_back(QJsonObject {
                { "@type"_L1, "Event"_L1 },
                { "startDate"_L1,
                    QJsonObject { { "@type"_L1, "QDateTime"_L1 }, { "@value"_L1, "2024-05-01T10:30:00"_L1 },
                        { "timezone"_L1, QLatin1String(zones[i % 6]) } } },
            });
        }
        // Static, so the bytes behind constData() outlive this function, as the registered names
        // do. The array is filled completely before the first registration, because assigning to
        // an entry later would invalidate its pointer.
        static QByteArray names[64];
        for (int i = 0; i < 64; ++i) {
            names[i] = "ConcurrentType" + QByteArray::number(i);
        }

        // Both threads add to this counter, so it has to be atomic. The lambda uses it and the
        // document by reference, which means both must outlive the threads.
        std::atomic<int> read = 0;
        const auto reader = [&] {
            for (int i = 0; i < 50; ++i) {
                read += JsonLdDocument::fromJson(doc).size();
            }
        };
        // QThread::create() returns a thread that is not running yet and belongs to the caller. A
        // QThread must not be destroyed while it runs, so both need the wait() below before the
        // pointers go out of scope.
        std::unique_ptr<QThread> t1(QThread::create(reader));
        std::unique_ptr<QThread> t2(QThread::create(reader));
        t1->start();
        t2->start();
        // The main thread adds 64 types while the readers look types up, so the table is changed
        // and read at the same time.
        for (const auto &name : names) {
            JsonLdDocument::registerType(name.constData(), &Person::staticMetaObject, qMetaTypeId<Person>());
        }
        QVERIFY(t1->wait());
        QVERIFY(t2->wait());
        // Both threads have ended by now, so the count is final: 2 threads * 50 passes * 60 events
        // = 6000. A lower number means that a lookup failed while the table was changing.
        QCOMPARE(read.load(), 2 * 50 * 60);
        // Looks up the last name added, to show that registrations made during the reading were
        // not lost.
        QCOMPARE(
            JsonLdDocument::fromJson(parseJson(R"({"@type":"ConcurrentType63","name":"A"})"_ba).toObject()).size(), 1);
    }
};

// Creates a main() with a core application only, so the tests run without a display. The generated
// moc code is included after it because the test class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(JsonLdDocumentTest)
#include "tst_jsonlddocument.moc"
