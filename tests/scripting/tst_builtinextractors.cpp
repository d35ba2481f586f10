/*
 * Checks two extractors that ship with the engine: one turns ActivityStreams JSON into JSON-LD
 * results, the other completes flight reservations from boarding pass barcodes with what the PDF
 * page prints. Both are called directly on hand-built document nodes, and only the first test goes
 * through the repository, to see that they are registered there. The pages are PDFs generated from
 * a few text lines, and the barcode nodes already carry their reservations, so no barcode is
 * decoded here. Each slot with a data table runs once per row of the slot of the same name that
 * ends in _data.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorrepository.h"
#include "engine/extractorresult.h"
#include "formats/pdfdocument.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/trainreservation.h"
#include "scripting/activitypubextractor.h"
#include "scripting/genericboardingpassextractor.h"
#include "shared/json.h"
#include "shared/pdfwriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;

namespace {
// A stand-in for the processors: nodes need one to count as non-null.
class PlainProcessor : public ExtractorDocumentProcessor
{
};

// Builds a node from its three parts without running the engine on any data. The processor goes in
// as a bare pointer, so the caller has to keep it alive as long as the node is used.
ExtractorDocumentNode makeNode(
    const ExtractorDocumentProcessor *processor, const QString &mimeType, const QVariant &content)
{
    ExtractorDocumentNode node;
    node.setProcessor(processor);
    node.setMimeType(mimeType);
    node.setContent(content);
    return node;
}

// Gives the reservation as if it came from a barcode: airport codes, day and flight number, but no
// airport names, terminal or times. Whatever of these appears in a result was therefore added by
// the extractor from the page text.
FlightReservation boardingPassResult(const QString &from, const QString &to, const QDate &day)
{
    Airport dep;
    dep.setIataCode(from);
    Airport arr;
    arr.setIataCode(to);
    Flight flight;
    flight.setDepartureAirport(dep);
    flight.setArrivalAirport(arr);
    // Only the day is set. The page prints bare times such as 10:40, and the expected date-times
    // join them with this day.
    flight.setDepartureDay(day);
    flight.setFlightNumber(u"902"_s);
    FlightReservation res;
    res.setReservationFor(flight);
    return res;
}

// Puts each text on its own line of a single page, all at the same left edge, in the order of the
// list. There is no check for running off the page: the 41st line would already sit at height 0.
// The longest table row here has five lines.
QByteArray pageWithLines(const QList<QByteArray> &lines)
{
    QByteArray content;
    // PDF heights grow upwards, so counting down keeps the reading order: three lines land at 800,
    // 780 and 760.
    int y = 800;
    for (const auto &line : lines) {
        content += PdfWriter::textAt(50, y, line);
        y -= 20;
    }
    return PdfWriter::makePdf({ { content } });
}
} // namespace

class BuiltInExtractorsTest : public QObject
{
    Q_OBJECT
private:
    // One instance serves the nodes of all tests. As a member of the test object it outlives the
    // nodes, which are local to the slots.
    PlainProcessor m_processor;

private Q_SLOTS:
    void repositoryHasThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("activity streams") << u"<ActivityPub>"_s;
        QTest::newRow("boarding pass") << u"<Generic PDF Boarding Pass>"_s;
    }

    // The repository is used right after construction with nothing loaded by the test, so both
    // names have to be known from the start.
    void repositoryHasThem()
    {
        QFETCH(QString, name);
        ExtractorRepository repository;
        const auto extractor = repository.extractorByName(name);
        // Ends the slot when the lookup fails, so the next line does not use a null extractor.
        QVERIFY(extractor);
        QCOMPARE(extractor->name(), name);
    }

    // Input and expected value are JSON text that is parsed before comparing, so key order and
    // line breaks in the rows do not matter. The backslash before a slash is a JSON escape and
    // parses to a plain slash. Rows that are not handled leave the expected value empty because it
    // is not read.
    void activityPub_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QByteArray>("expected");

        // The two time keys are replaced by their date counterparts, while the type key stays and
        // is copied to a second key with the at sign.
        QTest::newRow("event times renamed")
            << QByteArray(R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Event", "name": "Meetup",
                "startTime": "2027-05-20T18:00:00Z", "endTime": "2027-05-20T21:00:00Z"}])")
            << true
            << QByteArray(R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Event", "@type": "Event",
                "name": "Meetup", "startDate": "2027-05-20T18:00:00Z", "endDate": "2027-05-20T21:00:00Z"}])");
        // The context may be one element among others in an array. A directly nested object is
        // converted too: the place gets its own type key and a geo object built from its
        // coordinates, and the original latitude and longitude stay beside it.
        QTest::newRow("context in an array, nested place gains coordinates")
            << QByteArray(R"([{"@context": ["https:\/\/www.w3.org/ns/activitystreams", {"x": "y"}], "type": "Event",
                "location": {"type": "Place", "name": "Hall", "latitude": 52.5, "longitude": 13.4}}])")
            << true
            << QByteArray(R"([{"@context": ["https:\/\/www.w3.org/ns/activitystreams", {"x": "y"}], "type": "Event",
                "@type": "Event", "location": {"type": "Place", "@type": "Place", "name": "Hall", "latitude": 52.5,
                "longitude": 13.4, "geo": {"@type": "GeoCoordinates", "latitude": 52.5, "longitude": 13.4}}}])");
        // A single coordinate is enough for a geo object, and the absent one is left out instead
        // of being filled with zero or null.
        QTest::newRow("place without longitude")
            << QByteArray(
                   R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Place", "latitude": 1}])")
            << true
            << QByteArray(R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Place", "@type": "Place",
                "latitude": 1, "geo": {"@type": "GeoCoordinates", "latitude": 1}}])");
        // In contrast to the nested place above, an object inside an array keeps startTime and
        // gets no added type key.
        QTest::newRow("objects in arrays stay as they are")
            << QByteArray(R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Note",
                "attachment": [{"type": "Event", "startTime": "x"}]}])")
            << true
            << QByteArray(R"([{"@context": "https:\/\/www.w3.org/ns/activitystreams", "type": "Note", "@type": "Note",
                "attachment": [{"type": "Event", "startTime": "x"}]}])");
        // The type alone would fit, so this row pins that the context is matched including its
        // scheme.
        QTest::newRow("the context under the other scheme is not Activity Streams")
            << QByteArray(R"([{"@context": "http:\/\/www.w3.org/ns/activitystreams", "type": "Event"}])") << false
            << QByteArray();
        QTest::newRow("schema.org JSON-LD is not Activity Streams")
            << QByteArray(R"([{"@context": "https:\/\/schema.org", "@type": "Event"}])") << false << QByteArray();
    }

    void activityPub()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, handled);
        QFETCH(QByteArray, expected);

        const auto node = makeNode(&m_processor, u"application/ld+json"_s, TestSupport::jsonArray(input));
        const ActivityPubExtractor extractor;
        QCOMPARE(extractor.canHandle(node), handled);
        // Extraction is tried only for accepted nodes. The second argument is null, so these
        // conversions have to work without it.
        if (handled) {
            QCOMPARE(extractor.extract(node, nullptr).jsonLdResult(), TestSupport::jsonArray(expected));
        }
    }

    // An empty string or a default QDateTime in a row means that the extractor must leave that
    // field unset.
    void boardingPass_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("departureName");
        QTest::addColumn<QString>("departureTerminal");
        QTest::addColumn<QDateTime>("boarding");
        QTest::addColumn<QDateTime>("departure");
        QTest::addColumn<QDateTime>("arrival");

        // Has to be the same day as in boardingPass(), where it goes into the reservation that the
        // expected times are built on.
        const QDate day(2027, 5, 3);
        // The word International is dropped from the departure name and the 1 after FRA Terminal
        // becomes the terminal. The page holds no times, so all three stay invalid.
        QTest::newRow("name from the page, international ignored, terminal after the code")
            << QList<QByteArray> { "Frankfurt International", "FRA Terminal 1", "LHR" } << u"FRA"_s << u"LHR"_s
            << u"Frankfurt"_s << u"1"_s << QDateTime() << QDateTime() << QDateTime();
        // The gaps between the times are 20, 30 and 80 minutes. The last three become boarding,
        // departure and arrival, and the earliest, 10:20, ends up in no field.
        QTest::newRow("boarding, departure and arrival from four times")
            << QList<QByteArray> { "FRA LHR", "Gate 10:20", "Boarding 10:40", "Departure 11:10", "Arrival 12:30" }
            << u"FRA"_s << u"LHR"_s << QString() << QString() << QDateTime(day, QTime(10, 40))
            << QDateTime(day, QTime(11, 10)) << QDateTime(day, QTime(12, 30));
        // Differs from the row above only in the first time, 10:00 for 10:20. That widens the
        // first gap from 20 to 40 minutes, and then none of the four times is used, not even the
        // plausible last three.
        QTest::newRow("a first gap of 40 minutes completes nothing")
            << QList<QByteArray> { "FRA LHR", "Gate 10:00", "Boarding 10:40", "Departure 11:10", "Arrival 12:30" }
            << u"FRA"_s << u"LHR"_s << QString() << QString() << QDateTime() << QDateTime() << QDateTime();
        // The distance from 11:10 to 12:20 is exactly 1:10, so the first value is read as a
        // duration and must not become the boarding time.
        QTest::newRow("the first of three times is the flight duration")
            << QList<QByteArray> { "MUC FRA", "Duration 1:10", "Departure 11:10", "Arrival 12:20" } << u"MUC"_s
            << u"FRA"_s << QString() << QString() << QDateTime() << QDateTime(day, QTime(11, 10))
            << QDateTime(day, QTime(12, 20));
    }

    void boardingPass()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, departureName);
        QFETCH(QString, departureTerminal);
        QFETCH(QDateTime, boarding);
        QFETCH(QDateTime, departure);
        QFETCH(QDateTime, arrival);

        // Declared before the node so that it is destroyed after it: the node content holds just
        // the raw pointer to this document.
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pageWithLines(lines)));
        QVERIFY(doc);
        auto pdf = makeNode(&m_processor, u"application/pdf"_s, QVariant::fromValue(doc.get()));
        // The content is only a placeholder. What the extractor works on is the list set as the
        // node's result further down.
        auto barcode = makeNode(&m_processor, u"internal/iata-bcbp"_s, u"M1..."_s);
        barcode.setLocation(0);
        const QDate day(2027, 5, 3);
        // a rail leg of the same pass is passed on untouched
        barcode.setResult(QList<QVariant> { boardingPassResult(from, to, day), TrainReservation() });
        pdf.appendChild(barcode);

        const GenericBoardingPassExtractor extractor;
        QVERIFY(extractor.canHandle(pdf));
        const auto result = extractor.extract(pdf, nullptr).result();
        QCOMPARE(result.size(), 2);
        // The order of the barcode's results is kept: flight first, train second. The types are
        // checked before the flight is unpacked below.
        QVERIFY(JsonLd::holdsType<TrainReservation>(result.at(1)));
        QVERIFY(JsonLd::holdsType<FlightReservation>(result.at(0)));
        const auto flight = JsonLd::valueAs<FlightReservation>(result.at(0)).reservationFor().value<Flight>();
        QCOMPARE(flight.departureAirport().name(), departureName);
        QCOMPARE(flight.departureTerminal(), departureTerminal);
        QCOMPARE(flight.boardingTime(), boarding);
        QCOMPARE(flight.departureTime(), departure);
        QCOMPARE(flight.arrivalTime(), arrival);
    }

    // The given and family names in these rows also occur in full airport names, such as John F.
    // Kennedy or Charles de Gaulle. A passenger's name on the page could thus pass for part of the
    // airport name, and each row expects the city alone.
    void passengerNameIsNoAirportName_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        // one barcode on the page per passenger, as FAMILY/GIVEN
        QTest::addColumn<QStringList>("passengers");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("arrivalName");

        QTest::newRow("given name JOHN is no part of New York")
            << QList<QByteArray> { "DOE/JOHN", "Frankfurt FRA", "New York JFK" } << QStringList { u"DOE/JOHN"_s }
            << u"JFK"_s << u"New York"_s;
        QTest::newRow("given name CHARLES is no part of Paris")
            << QList<QByteArray> { "MARTIN/CHARLES", "Frankfurt FRA", "Paris CDG" }
            << QStringList { u"MARTIN/CHARLES"_s } << u"CDG"_s << u"Paris"_s;
        // The barcode has KENNEDY and the page prints Kennedy, so comparing names with regard to
        // letter case would miss the match.
        QTest::newRow("family name, printed in other letter case")
            << QList<QByteArray> { "Passenger: Anna Kennedy", "Frankfurt FRA", "New York JFK" }
            << QStringList { u"KENNEDY/ANNA"_s } << u"JFK"_s << u"New York"_s;
        // Passenger and airport name share a line here, so skipping the whole line would lose New
        // York. Just the passenger's words may be left out.
        QTest::newRow("airport name printed beside the passenger name")
            << QList<QByteArray> { "Frankfurt FRA", "JFK", "DOE/JOHN New York" } << QStringList { u"DOE/JOHN"_s }
            << u"JFK"_s << u"New York"_s;
        // Both reservations are checked, so the flight of JANE must not pick up JOHN either.
        // Ignoring only the passenger of the barcode at hand would not be enough.
        QTest::newRow("the name of a passenger whose barcode comes first on the page")
            << QList<QByteArray> { "DOE/JOHN", "DOE/JANE", "Frankfurt FRA", "New York JFK" }
            << QStringList { u"DOE/JOHN"_s, u"DOE/JANE"_s } << u"JFK"_s << u"New York"_s;
    }

    void passengerNameIsNoAirportName()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, passengers);
        QFETCH(QString, to);
        QFETCH(QString, arrivalName);

        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pageWithLines(lines)));
        QVERIFY(doc);
        auto pdf = makeNode(&m_processor, u"application/pdf"_s, QVariant::fromValue(doc.get()));
        for (const auto &name : passengers) {
            auto barcode = makeNode(&m_processor, u"internal/iata-bcbp"_s, u"M1..."_s);
            barcode.setLocation(0);
            auto res = boardingPassResult(u"FRA"_s, to, QDate(2027, 5, 3));
            Person passenger;
            // Splits at the slash: DOE/JOHN gives DOE as the family name here, and everything
            // after the first slash, JOHN, as the given name below.
            passenger.setFamilyName(name.section(u'/', 0, 0));
            passenger.setGivenName(name.section(u'/', 1));
            res.setUnderName(passenger);
            barcode.setResult(QList<QVariant> { res });
            pdf.appendChild(barcode);
        }

        const auto result = GenericBoardingPassExtractor().extract(pdf, nullptr).result();
        // One result per barcode is expected, even when two passengers share the same flight.
        QCOMPARE(result.size(), passengers.size());
        for (const auto &value : result) {
            const auto flight = JsonLd::valueAs<FlightReservation>(value).reservationFor().value<Flight>();
            QCOMPARE(flight.arrivalAirport().name(), arrivalName);
            QCOMPARE(flight.departureAirport().name(), u"Frankfurt"_s);
        }
    }

    // Airport codes in the text do not suffice: without a barcode child the PDF node is refused.
    void notWithoutBarcodes()
    {
        std::unique_ptr<PdfDocument> doc(PdfDocument::fromData(pageWithLines({ "FRA LHR" })));
        QVERIFY(doc);
        const auto pdf = makeNode(&m_processor, u"application/pdf"_s, QVariant::fromValue(doc.get()));
        QVERIFY(!GenericBoardingPassExtractor().canHandle(pdf));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(BuiltInExtractorsTest)
#include "tst_builtinextractors.moc"
