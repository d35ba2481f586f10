/*
 * Checks the conversions between train, bus and flight reservations, and the filter engine's order
 * of work on nested JSON. A data row names a conversion and gives input and expected JSON as text;
 * the slot parses both and compares whole objects, so a stray or lost member fails too. The engine
 * test brings its own small tables and a filter that leaves a mark. Together they fix the
 * sequence: type names are mapped first, then members are renamed by the new type name, then the
 * type filter runs.
 */
#include "jsonld/jsonldfilterengine.h"
#include "jsonld/reservationconverter.h"

#include <QJsonDocument>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Malformed text gives an empty object and a warning that quotes the JSON; the test is not
// stopped, so look for that warning when a row behaves oddly.
QJsonObject parseObject(const QByteArray &json)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "bad fixture" << error.errorString() << json;
    }
    return doc.object();
}

enum Conversion
{
    TrainToBus,
    BusToTrain,
    FlightToTrain
};

// The switch has no default, which lets the compiler warn about an enumerator that is not handled;
// the empty object covers values outside the enum.
QJsonObject convert(Conversion conversion, const QJsonObject &obj)
{
    switch (conversion) {
    case TrainToBus:
        return ReservationConverter::trainToBus(obj);
    case BusToTrain:
        return ReservationConverter::busToTrain(obj);
    case FlightToTrain:
        return ReservationConverter::flightToTrain(obj);
    }
    return {};
}

// Records the members a type filter saw, to prove the order of the steps.
QStringList seenByFilter;
// Overwrites the key list on each call, so after a run it describes the last object filtered. The
// inserted member marks the object itself and shows which ones were reached.
void recordingFilter(QJsonObject &obj)
{
    seenByFilter = obj.keys();
    obj.insert("filtered"_L1, true);
}
} // namespace

Q_DECLARE_METATYPE(Conversion)

class ReservationConverterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<Conversion>("conversion");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("train to bus")
            << TrainToBus
            << R"({"@type":"TrainReservation","reservationNumber":"X","reservationFor":{"@type":"TrainTrip","trainNumber":"ICE 1","trainName":"Sprinter","departureStation":{"@type":"TrainStation","name":"A"},"arrivalStation":{"@type":"TrainStation","name":"B"}}})"_ba
            << R"({"@type":"BusReservation","reservationNumber":"X","reservationFor":{"@type":"BusTrip","busNumber":"ICE 1","busName":"Sprinter","departureBusStop":{"@type":"BusStation","name":"A"},"arrivalBusStop":{"@type":"BusStation","name":"B"}}})"_ba;
        // Renames depend on the type of the enclosing object: trainNumber becomes busNumber in the
        // trip, but the same key on the reservation is kept.
        QTest::newRow("train to bus renames on the trip only")
            << TrainToBus
            << R"({"@type":"TrainReservation","trainNumber":"1","reservationFor":{"@type":"TrainTrip","trainNumber":"2"}})"_ba
            << R"({"@type":"BusReservation","trainNumber":"1","reservationFor":{"@type":"BusTrip","busNumber":"2"}})"_ba;
        // BusStop and BusStation both turn into TrainStation, so converting back with trainToBus
        // gives BusStation for either and the original type is lost.
        QTest::newRow("bus to train")
            << BusToTrain
            << R"({"@type":"BusReservation","reservationFor":{"@type":"BusTrip","busNumber":"7","busName":"N","busCompany":{"@type":"Organization","name":"C"},"departureBusStop":{"@type":"BusStop","name":"A"},"arrivalBusStop":{"@type":"BusStation","name":"B"}}})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","trainNumber":"7","trainName":"N","provider":{"@type":"Organization","name":"C"},"departureStation":{"@type":"TrainStation","name":"A"},"arrivalStation":{"@type":"TrainStation","name":"B"}}})"_ba;
        // The rename refuses to overwrite, so busCompany stays beside the provider. The row also
        // shows that a bare trip can be converted without a reservation around it.
        QTest::newRow("bus to train keeps an existing provider")
            << BusToTrain << R"({"@type":"BusTrip","provider":{"name":"P"},"busCompany":{"name":"C"}})"_ba
            << R"({"@type":"TrainTrip","provider":{"name":"P"},"busCompany":{"name":"C"}})"_ba;
        QTest::newRow("flight to train")
            << FlightToTrain
            << R"({"@type":"FlightReservation","reservationFor":{"@type":"Flight","airline":{"@type":"Airline","iataCode":"LH"},"departureAirport":{"@type":"Airport","iataCode":"TXL","name":"Tegel"},"arrivalAirport":{"@type":"Airport","iataCode":"MUC"}}})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","provider":{"@type":"Organization","identifier":"iata:LH"},"departureStation":{"@type":"TrainStation","identifier":"iata:TXL","name":"Tegel"},"arrivalStation":{"@type":"TrainStation","identifier":"iata:MUC"}}})"_ba;
        // The decision is taken per object: the airline keeps identifier uic:1080 and its iataCode
        // 2A, while the arrival airport, which has no identifier, still turns MUC into iata:MUC.
        QTest::newRow("flight to train keeps existing identifiers unprefixed")
            << FlightToTrain
            << R"({"@type":"FlightReservation","reservationFor":{"@type":"Flight","airline":{"@type":"Airline","identifier":"uic:1080","iataCode":"2A"},"departureAirport":{"@type":"Airport","identifier":"ibnr:8011160"},"arrivalAirport":{"@type":"Airport","iataCode":"MUC"}}})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","provider":{"@type":"Organization","identifier":"uic:1080","iataCode":"2A"},"departureStation":{"@type":"TrainStation","identifier":"ibnr:8011160"},"arrivalStation":{"@type":"TrainStation","identifier":"iata:MUC"}}})"_ba;
        QTest::newRow("flight to train of a train reservation adds no prefix")
            << FlightToTrain
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","departureStation":{"@type":"TrainStation","identifier":"uic:8000105"}}})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","departureStation":{"@type":"TrainStation","identifier":"uic:8000105"}}})"_ba;
        // An empty code is still moved to identifier but gets no prefix, as a bare "iata:" would
        // look like a real identifier.
        QTest::newRow("flight to train with empty code")
            << FlightToTrain
            << R"({"@type":"FlightReservation","reservationFor":{"@type":"Flight","departureAirport":{"@type":"Airport","iataCode":""}}})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{"@type":"TrainTrip","departureStation":{"@type":"TrainStation","identifier":""}}})"_ba;
        // A missing trip comes out as an empty object, so the member exists after this conversion.
        QTest::newRow("flight to train without trip")
            << FlightToTrain << R"({"@type":"FlightReservation","reservationNumber":"X"})"_ba
            << R"({"@type":"TrainReservation","reservationNumber":"X","reservationFor":{}})"_ba;
        QTest::newRow("flight to train replaces a null trip by an object")
            << FlightToTrain << R"({"@type":"FlightReservation","reservationFor":null})"_ba
            << R"({"@type":"TrainReservation","reservationFor":{}})"_ba;
        QTest::newRow("flight to train keeps several trips")
            << FlightToTrain
            << R"({"@type":"FlightReservation","reservationFor":[{"@type":"Flight"},{"@type":"Flight"}]})"_ba
            << R"({"@type":"TrainReservation","reservationFor":[{"@type":"TrainTrip"},{"@type":"TrainTrip"}]})"_ba;
        // BusTrip is not a source type of this conversion, so the IRI is left as written. The
        // renames go by the stripped name after type mapping, which is why a trip that is already
        // a BusTrip still has its trainNumber renamed.
        QTest::newRow("prefixed unmapped type keeps its text, renames by plain name")
            << TrainToBus << R"({"@type":"http://schema.org/BusTrip","trainNumber":"1"})"_ba
            << R"({"@type":"http://schema.org/BusTrip","busNumber":"1"})"_ba;
    }

    void convert()
    {
        QFETCH(Conversion, conversion);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const auto in = parseObject(input);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class.
        const auto actual = ::convert(conversion, in);
        if (actual != parseObject(expected)) {
            qDebug().noquote() << QJsonDocument(actual).toJson(QJsonDocument::Compact);
        }
        QCOMPARE(actual, parseObject(expected));
        QCOMPARE(in, parseObject(input)); // the argument is not changed
    }

    void filterOrder()
    {
        // The property and filter tables name Kid, the mapped type, and not Child; entries for
        // Child would no longer match once the type has been mapped.
        static constexpr JsonLdFilterEngine::TypeMapping types[] = { { "Child", "Kid" } };
        static constexpr JsonLdFilterEngine::PropertyMapping properties[]
            = { { "Kid", "a", "b" }, { "Parent", "kid", "child" } };
        static constexpr JsonLdFilterEngine::TypeFilter filters[] = { { "Kid", recordingFilter } };
        JsonLdFilterEngine engine;
        engine.setTypeMappings(types, std::size(types));
        engine.setPropertyMappings(properties, std::size(properties));
        engine.setTypeFilters(filters, std::size(filters));

        // Covers a child as a direct member, inside an array and inside a nested array; the number
        // 3 has to pass through untouched.
        auto obj = parseObject(
            R"({"@type":"Parent","kid":{"@type":"Child","a":1},"list":[{"@type":"Child"},[{"@type":"Child"}],3]})"_ba);
        engine.filterRecursive(obj);
        // The child was mapped and renamed before its filter ran and before the parent's rename.
        QCOMPARE(obj,
            parseObject(
                R"({"@type":"Parent","child":{"@type":"Kid","b":1,"filtered":true},"list":[{"@type":"Kid","filtered":true},[{"@type":"Kid","filtered":true}],3]})"_ba));
        // Only @type is common to the three Kid objects, so this holds whichever of them was
        // filtered last.
        QVERIFY(seenByFilter.contains(u"@type"_s));

        JsonLdFilterEngine empty;
        auto unchanged = parseObject(R"({"@type":"Child","a":1})"_ba);
        empty.filterRecursive(unchanged);
        QCOMPARE(unchanged, parseObject(R"({"@type":"Child","a":1})"_ba));
    }
};

QTEST_GUILESS_MAIN(ReservationConverterTest)
#include "tst_reservationconverter.moc"
