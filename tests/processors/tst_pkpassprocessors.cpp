/*
 * Builds passes and bundles of passes as ZIP data in memory and checks which processor accepts
 * them, which child nodes their barcodes give and which reservations the engine returns. Two small
 * processors registered in initTestCase() claim barcode messages that start with "FLIGHT " or
 * "RAW", so a row can choose through its message whether the barcode brings a flight of its own or
 * just shows its bytes. pass(), barcode() and field() assemble the JSON of a pass, extract() runs
 * the engine, and at() reads single values from the result, which the tables state as
 * "path=value".
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/processorregistry_p.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "shared/messagecollector.h"
#include "shared/nodetree.h"
#include "shared/zipwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace ZipTest;
using namespace Qt::Literals::StringLiterals;
using TestSupport::MessageCollector;

namespace {
// Stands in for a boarding-pass reader: "FLIGHT <from> <to> <name>" becomes one flight reservation.
class FlightBarcodeProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &data, QStringView) const override { return data.startsWith("FLIGHT "); }
    ExtractorDocumentNode nodeFromData(const QByteArray &data) const override
    {
        ExtractorDocumentNode node;
        // Stored as a string because beforeExtractors() splits the content as text.
        node.setContent(QString::fromUtf8(data));
        return node;
    }
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const override
    {
        // "FLIGHT MUC TXL JANE" gives four parts: the keyword, MUC, TXL and JANE. A name with a
        // space in it would make five, and the node would then get no result.
        const auto parts = node.content().toString().split(u' ');
        if (parts.size() != 4) {
            return;
        }
        Flight flight;
        Airport from;
        from.setIataCode(parts[1]);
        flight.setDepartureAirport(from);
        Airport to;
        to.setIataCode(parts[2]);
        flight.setArrivalAirport(to);
        // Flight number and reservation number are constants that do not occur in the passes.
        // XYZ123 in a final result thus proves that the data of the barcode got there. No gate or
        // time is set, so those must come from the pass.
        flight.setFlightNumber(u"123"_s);
        FlightReservation res;
        res.setReservationFor(flight);
        Person person;
        person.setName(parts[3]);
        res.setUnderName(person);
        res.setReservationNumber(u"XYZ123"_s);
        node.addResult(QList<QVariant> { res });
    }
};

// Keeps the bytes it was made from, so a test sees how a barcode message was encoded.
class RawBarcodeProcessor : public ExtractorDocumentProcessor
{
public:
    // There is no space after RAW, unlike in the flight prefix, because some rows continue with a
    // non-ASCII letter right away.
    bool acceptsData(const QByteArray &data, QStringView) const override { return data.startsWith("RAW"); }
    ExtractorDocumentNode nodeFromData(const QByteArray &data) const override
    {
        ExtractorDocumentNode node;
        // The bytes are kept as a QByteArray without decoding, since a conversion to a string
        // would hide the encoding under test.
        node.setContent(data);
        return node;
    }
};

// The encoding is just a label here: the message is stored as a JSON string in any case, and the
// label tells the reader of the pass how to turn it back into bytes.
QJsonObject barcode(const QString &format, const QString &message, const QString &encoding = u"iso-8859-1"_s)
{
    return { { u"format"_s, format }, { u"message"_s, message }, { u"messageEncoding"_s, encoding } };
}

// Without a label the key is left out instead of being stored empty.
QJsonObject field(const QString &key, const QJsonValue &value, const QString &label = {})
{
    QJsonObject f { { u"key"_s, key }, { u"value"_s, value } };
    if (!label.isEmpty()) {
        f.insert(u"label"_s, label);
    }
    return f;
}

// The style, such as eventTicket, becomes the key under which the fields are stored. The entries
// of extra are inserted last and would replace a standard entry with the same key. An empty serial
// leaves serialNumber out.
QJsonObject pass(const QString &style, const QJsonObject &styleContent, const QJsonArray &barcodes,
    const QJsonObject &extra = {}, const QString &serial = u"SER-1"_s)
{
    QJsonObject p { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, u"pass.example.test"_s },
        { u"organizationName"_s, u"Example Lines"_s }, { u"description"_s, u"Example pass"_s }, { style, styleContent },
        { u"barcodes"_s, barcodes } };
    if (!serial.isEmpty()) {
        p.insert(u"serialNumber"_s, serial);
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        p.insert(it.key(), it.value());
    }
    return p;
}

// The value at a dot-separated path, written compactly; "-" when absent.
QString at(const QJsonValue &root, const QString &path)
{
    // Each part of the path is one step down: a number is an index into an array, anything else a
    // key of an object. "0.reservationFor.location.name" starts at the first result. A step that
    // finds nothing gives an undefined value, from which further steps stay undefined, so a gap
    // anywhere in the path ends as "-" and "0=-" means that there is no result at all.
    QJsonValue v = root;
    for (const auto &part : path.split(u'.')) {
        bool isIndex = false;
        const auto index = part.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(part);
    }
    if (v.isUndefined()) {
        return u"-"_s;
    }
    if (v.isString()) {
        return v.toString();
    }
    // Numbers are written in their shortest form, so a price of 45.00 reads "45" in the tables and
    // a latitude "52.5".
    if (v.isDouble()) {
        return QString::number(v.toDouble());
    }
    return QString::fromUtf8(QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact));
}

// The engine and its nodes are gone when this returns, so tests that look at the document node
// make an engine themselves.
QJsonArray extract(const QByteArray &data, QStringView fileName = {})
{
    ExtractorEngine engine;
    engine.setContextDate(QDateTime({ 2026, 2, 1 }, { 12, 0 }, Qt::UTC));
    engine.setData(data, fileName);
    return engine.extract();
}
} // namespace

class PkPassProcessorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The factory is local, but engines created later find both processors, because the
        // registrations are kept in the shared registry.
        ExtractorDocumentNodeFactory factory;
        factory.registerProcessor(std::make_unique<FlightBarcodeProcessor>(), u"test/flight-barcode");
        factory.registerProcessor(std::make_unique<RawBarcodeProcessor>(), u"test/raw-barcode");
        // Limited to warnings and critical messages, so that debug output does not count against
        // the limit in testHostile().
        MessageCollector::install({ QtWarningMsg, QtCriticalMsg });
    }
    void init() { MessageCollector::messages.clear(); }

    void testAcceptsData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<bool>("bundle");

        // The same pass serves both kinds of input: alone it is a pass, packed as one.pkpass
        // inside another ZIP file it makes a bundle.
        const auto single = passFile(pass(u"eventTicket"_s, {}, {}));
        const auto bundle = ZipWriter().add("one.pkpass", single).write();
        QTest::newRow("ZIP file is a pass") << single << QString() << true << false;
        QTest::newRow("ZIP naming a .pkpass entry early is a bundle") << bundle << QString() << false << true;
        // The bytes are no ZIP file, so the name decides, and its capitals show that case does not
        // matter. In the last row neither bytes nor name fit, and both processors refuse.
        QTest::newRow("other data named .pkpass") << "hello world"_ba << u"Ticket.PKPASS"_s << true << false;
        QTest::newRow("other data named .pkpasses") << "hello world"_ba << u"x.PkPasses"_s << false << true;
        QTest::newRow("other data") << "hello world"_ba << u"x.zip"_s << false << false;
    }
    void testAcceptsData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        // These two hide nothing but the pass() helper, which this method does not need.
        QFETCH(bool, pass);
        QFETCH(bool, bundle);
        const auto registry = Internal::ProcessorRegistry::instance();
        // Both processors are asked directly, so each gives its own answer and the order in which
        // the engine would try them plays no part.
        QCOMPARE(registry->find(u"application/vnd.apple.pkpass")->processor->acceptsData(data, fileName), pass);
        QCOMPARE(registry->find(u"application/vnd.apple.pkpasses")->processor->acceptsData(data, fileName), bundle);
    }

    void testBarcodeChildren_data()
    {
        QTest::addColumn<QJsonArray>("barcodes");
        QTest::addColumn<QByteArray>("content");

        // The pass declares ISO 8859-1, where the o with dots would be the single byte f6. The
        // expected bytes c3 b6 show that the label is not applied to a message without control
        // characters.
        QTest::newRow("printable text as UTF-8")
            << QJsonArray { barcode(u"PKBarcodeFormatQR"_s, u"RAW K\u00f6ln"_s) } << "RAW K\xc3\xb6ln"_ba;
        // U+0001 is the control character that makes the difference. The first letter, U+00DC,
        // then becomes the one byte dc. The label is in capitals here, in lower case in the row
        // before.
        QTest::newRow("control character with Latin-1 encoding as Latin-1")
            << QJsonArray { barcode(u"PKBarcodeFormatAztec"_s, u"RAW\u00dc\u0001"_s, u"ISO-8859-1"_s) }
            << "RAW\xdc\x01"_ba;
        // The same message with another label gives c3 9c for U+00DC, so it takes both the control
        // character and the Latin-1 label to leave UTF-8.
        QTest::newRow("control character with another encoding stays UTF-8")
            << QJsonArray { barcode(u"PKBarcodeFormatAztec"_s, u"RAW\u00dc\u0001"_s, u"utf-8"_s) }
            << "RAW\xc3\x9c\x01"_ba;
    }
    void testBarcodeChildren()
    {
        QFETCH(QJsonArray, barcodes);
        QFETCH(QByteArray, content);
        ExtractorEngine engine;
        engine.setData(passFile(pass(u"generic"_s, {}, barcodes)));
        engine.extract();
        const auto root = engine.rootDocumentNode();
        // Confirms that there is exactly one child, so front() below is valid.
        QCOMPARE(nodeTree(root), u"application/vnd.apple.pkpass[test/raw-barcode]"_s);
        QCOMPARE(root.childNodes().front().content().toByteArray(), content);
    }

    void testBoardingPassBarcode()
    {
        // The run of spaces belongs to the fixed-width name field of a boarding pass code and has
        // to be kept.
        const auto bcbp = u"M1DOE/JOHN            EABC123 TXLMUCLH 0123 062Y012A0001 100"_s;
        ExtractorEngine engine;
        engine.setData(passFile(pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeAir"_s } },
            { barcode(u"PKBarcodeFormatPDF417"_s, bcbp) })));
        engine.extract();
        const auto root = engine.rootDocumentNode();
        QCOMPARE(root.childNodes().size(), 1);
        const auto child = root.childNodes().front();
        // What the child becomes depends on whether a processor for this type is registered.
        // Without one the message must survive unchanged as plain text.
        if (Internal::ProcessorRegistry::instance()->find(u"internal/iata-bcbp")) {
            QCOMPARE(child.mimeType(), u"internal/iata-bcbp"_s);
        } else {
            QCOMPARE(child.mimeType(), u"text/plain"_s);
            QCOMPARE(child.content().toString(), bcbp);
        }
    }

    // A row lists just the paths it cares about, so other values of the result go unchecked. A
    // value of "-" demands that the path is absent.
    void testPassResult_data()
    {
        QTest::addColumn<QJsonObject>("passJson");
        QTest::addColumn<QStringList>("expected");

        // The coordinates are exact binary fractions, so they can be compared as text without
        // rounding trouble.
        const QJsonObject locations { { u"locations"_s,
            QJsonArray { QJsonObject {
                { u"latitude"_s, 52.5 }, { u"longitude"_s, 13.25 }, { u"relevantText"_s, u"Main hall"_s } } } } };
        // Works on a copy of locations, so the rows do not affect each other. An empty expiration
        // leaves the key out, which stands for a pass without an end.
        auto withDates = [&](const QString &relevant, const QString &expiration) {
            auto extra = locations;
            extra.insert(u"relevantDate"_s, relevant);
            if (!expiration.isEmpty()) {
                extra.insert(u"expirationDate"_s, expiration);
            }
            return extra;
        };

        // Of the three barcodes the QR code E2 becomes the ticket token although it is second in
        // the list. The event takes its name from the description of the pass, and "45,00 EUR" is
        // read with a decimal comma as 45 and EUR.
        QTest::newRow("event ticket")
            << pass(u"eventTicket"_s,
                   { { u"secondaryFields"_s, QJsonArray { field(u"price"_s, u"Price 45,00 EUR"_s) } } },
                   { barcode(u"PKBarcodeFormatPDF417"_s, u"E1"_s), barcode(u"PKBarcodeFormatQR"_s, u"E2"_s),
                       barcode(u"PKBarcodeFormatAztec"_s, u"E3"_s) },
                   withDates(u"2026-03-03T20:00:00+01:00"_s, u"2026-03-03T23:00:00+01:00"_s))
            << QStringList { u"0.@type=EventReservation"_s, u"0.reservedTicket.ticketToken=qrCode:E2"_s,
                   u"0.reservationFor.name=Example pass"_s, u"0.reservationFor.startDate=2026-03-03T20:00:00+01:00"_s,
                   u"0.reservationFor.endDate=2026-03-03T23:00:00+01:00"_s,
                   u"0.reservationFor.location.name=Main hall"_s, u"0.reservationFor.location.geo.latitude=52.5"_s,
                   u"0.totalPrice=45"_s, u"0.priceCurrency=EUR"_s,
                   u"0.subjectOf=[\"pkpass://pass.example.test/SER-1\"]"_s,
                   u"0.pkpassPassTypeIdentifier=pass.example.test"_s, u"0.pkpassSerialNumber=SER-1"_s };
        // The end is just five hours after the start but on the next calendar day, and is
        // therefore left out. Compare the row above, where 20:00 to 23:00 on one day keeps both.
        // There are no barcodes, so there is no reservedTicket either.
        QTest::newRow("event ends the next day: start only")
            << pass(u"eventTicket"_s, {}, {}, withDates(u"2026-03-03T20:00:00+01:00"_s, u"2026-03-04T01:00:00+01:00"_s))
            << QStringList { u"0.reservationFor.startDate=2026-03-03T20:00:00+01:00"_s, u"0.reservationFor.endDate=-"_s,
                   u"0.reservedTicket=-"_s };
        // Track, coach and seatNumber are recognised by their keys, as none of the fields has a
        // label. The relevant date becomes the departure time, the location of the pass that of
        // the departure station. T1 is used, not the Code 128 barcode after it.
        QTest::newRow("train pass") << pass(u"boardingPass"_s,
            { { u"transitType"_s, u"PKTransitTypeTrain"_s },
                { u"primaryFields"_s,
                    QJsonArray {
                        field(u"Track"_s, u"7a"_s), field(u"coach"_s, u"12"_s), field(u"seatNumber"_s, u"45"_s) } } },
            { barcode(u"PKBarcodeFormatPDF417"_s, u"T1"_s), barcode(u"PKBarcodeFormatCode128"_s, u"T2"_s) },
            withDates(u"2026-03-03T08:15:00+01:00"_s, {}))
                                    << QStringList { u"0.@type=TrainReservation"_s,
                                           u"0.reservedTicket.ticketToken=pdf417:T1"_s,
                                           u"0.reservationFor.departurePlatform=7a"_s,
                                           u"0.reservedTicket.ticketedSeat.seatSection=12"_s,
                                           u"0.reservedTicket.ticketedSeat.seatNumber=45"_s,
                                           u"0.reservationFor.departureTime=2026-03-03T08:15:00+01:00"_s,
                                           u"0.reservationFor.departureStation.geo.longitude=13.25"_s,
                                           u"0.reservationFor.provider.name=Example Lines"_s,
                                           u"0.subjectOf=[\"pkpass://pass.example.test/SER-1\"]"_s };
        // Here the Code 128 barcode is the sole one and does become the token, with the prefix
        // barcode128.
        QTest::newRow("bus pass") << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeBus"_s } },
            { barcode(u"PKBarcodeFormatCode128"_s, u"B1"_s) }, withDates(u"2026-03-03T08:15:00+01:00"_s, {}))
                                  << QStringList { u"0.@type=BusReservation"_s,
                                         u"0.reservedTicket.ticketToken=barcode128:B1"_s,
                                         u"0.reservationFor.departureTime=2026-03-03T08:15:00+01:00"_s,
                                         u"0.reservationFor.departureBusStop.geo.latitude=52.5"_s,
                                         u"0.reservationFor.provider.name=Example Lines"_s };
        // The barcode brings the reservation number and both airports; gate, boarding time,
        // airline and coordinates come from the pass. Two fields name a terminal, 1 and 2, and
        // neither is taken. The relevant date 08:15 UTC is given as 09:15 in Europe/Berlin, which
        // is one hour ahead of UTC in early March.
        QTest::newRow("flight merged with its barcode")
            << pass(u"boardingPass"_s,
                   { { u"transitType"_s, u"PKTransitTypeAir"_s },
                       { u"headerFields"_s, QJsonArray { field(u"GATE"_s, u"B-12"_s) } },
                       { u"auxiliaryFields"_s,
                           QJsonArray { field(u"terminalA"_s, u"1"_s), field(u"depTerminal"_s, u"2"_s),
                               field(u"passenger"_s, u"Dr. Jane Doe-Smith"_s) } } },
                   { barcode(u"PKBarcodeFormatPDF417"_s, u"FLIGHT MUC TXL JANE"_s) },
                   withDates(u"2026-03-03T08:15:00Z"_s, {}))
            << QStringList { u"0.@type=FlightReservation"_s, u"0.reservationNumber=XYZ123"_s,
                   u"0.reservedTicket.ticketToken=pdf417:FLIGHT MUC TXL JANE"_s,
                   u"0.reservationFor.departureGate=B-12"_s, u"0.reservationFor.departureTerminal=-"_s,
                   u"0.reservationFor.boardingTime.@value=2026-03-03T09:15:00+01:00"_s,
                   u"0.reservationFor.boardingTime.timezone=Europe/Berlin"_s,
                   u"0.reservationFor.departureAirport.geo.latitude=52.5"_s,
                   u"0.reservationFor.airline.name=Example Lines"_s, u"0.pkpassSerialNumber=SER-1"_s };
        // Both gate fields fail, "B-1-2" with its two dashes and the value of eleven letters, so
        // no gate is set. With a single terminal field T2 is taken, unlike in the row above.
        QTest::newRow("gate with two dashes is no gate")
            << pass(u"boardingPass"_s,
                   { { u"transitType"_s, u"PKTransitTypeAir"_s },
                       { u"headerFields"_s,
                           QJsonArray { field(u"gate"_s, u"B-1-2"_s), field(u"gate2"_s, u"ABCDEFGHIJK"_s),
                               field(u"terminal"_s, u"T2"_s) } } },
                   { barcode(u"PKBarcodeFormatPDF417"_s, u"FLIGHT MUC TXL JANE"_s) })
            << QStringList { u"0.reservationFor.departureGate=-"_s, u"0.reservationFor.departureTerminal=T2"_s };
        // A flight pass alone is not enough: without a flight from the barcode there is no result.
        // The train and bus passes above do without one.
        QTest::newRow("flight whose barcode gave nothing: no pass result")
            << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeAir"_s } },
                   { barcode(u"PKBarcodeFormatPDF417"_s, u"unreadable boarding pass"_s) })
            << QStringList { u"0=-"_s };
        // The pass decides the kind of reservation. The airports from the barcode are carried over
        // to the stations as iata: identifiers, and the flight does not appear as a reservation.
        QTest::newRow("train pass with a flight barcode")
            << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeTrain"_s } },
                   { barcode(u"PKBarcodeFormatAztec"_s, u"FLIGHT MUC TXL JANE"_s) })
            << QStringList { u"0.@type=TrainReservation"_s, u"0.reservationFor.departureStation.identifier=iata:MUC"_s,
                   u"0.reservationFor.arrivalStation.identifier=iata:TXL"_s,
                   u"0.reservedTicket.ticketToken=aztecCode:FLIGHT MUC TXL JANE"_s };
        // JSON that the barcode child keeps as JSON-LD, although no element of it reads as a value
        for (const auto &message : { uR"({"a":1})"_s, uR"([{"x":1}])"_s, uR"([{"@type":"NoSuchType"}])"_s }) {
            // JSON in the barcode does not count as a flight, so these passes end like the one
            // with the unreadable barcode.
            QTest::newRow(qPrintable(u"flight pass with the barcode "_s + message))
                << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeAir"_s } },
                       { barcode(u"PKBarcodeFormatQR"_s, message) })
                << QStringList { u"0=-"_s };
            // The pass supplies the reservation, and the JSON text is kept word for word as the
            // token. "1=-" makes sure that the barcode adds no second result.
            QTest::newRow(qPrintable(u"train pass with the barcode "_s + message))
                << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeTrain"_s } },
                       { barcode(u"PKBarcodeFormatQR"_s, message) })
                << QStringList { u"0.@type=TrainReservation"_s, u"0.reservedTicket.ticketToken=qrCode:"_s + message,
                       u"0.reservationFor.provider.name=Example Lines"_s, u"1=-"_s };
        }
        // The type identifier is still in the pass, but without the serial number neither the link
        // nor the identifiers are written.
        QTest::newRow("without serial number no pass identifiers")
            << pass(u"eventTicket"_s, {}, {}, {}, QString())
            << QStringList { u"0.@type=EventReservation"_s, u"0.subjectOf=-"_s, u"0.pkpassSerialNumber=-"_s };
        // A barcode alone does not help: the style has to be one that leads to a reservation.
        QTest::newRow("coupon gives nothing")
            << pass(u"coupon"_s, {}, { barcode(u"PKBarcodeFormatQR"_s, u"C"_s) }) << QStringList { u"0=-"_s };
        QTest::newRow("other transit gives nothing")
            << pass(u"boardingPass"_s, { { u"transitType"_s, u"PKTransitTypeGeneric"_s } }, {})
            << QStringList { u"0=-"_s };
    }
    void testPassResult()
    {
        QFETCH(QJsonObject, passJson);
        QFETCH(QStringList, expected);
        const auto result = extract(passFile(passJson));
        for (const auto &e : expected) {
            // Splits at the first equals sign. The paths contain none, so a value may contain more
            // of them.
            const auto eq = e.indexOf(u'=');
            QCOMPARE(at(result, e.left(eq)), e.mid(eq + 1));
        }
    }

    void testModifiedTimeFromContext()
    {
        ExtractorEngine engine;
        engine.setContextDate(QDateTime({ 2026, 2, 1 }, { 12, 0 }, Qt::UTC));
        // 20:00 at +01:00 on 3 March is 19:00 UTC, and a day earlier is 2 March 19:00 UTC, the
        // value expected for the node at the end.
        engine.setData(
            passFile(pass(u"eventTicket"_s, {}, {}, { { u"relevantDate"_s, u"2026-03-03T20:00:00+01:00"_s } })));
        const auto result = engine.extract();
        // The modification time is the date given to the engine, not the one derived from the
        // pass.
        QCOMPARE(at(result, u"0.modifiedTime"_s), u"2026-02-01T12:00:00Z"_s);
        // a pass is issued before it becomes relevant: a day earlier serves as the date of its barcodes
        QCOMPARE(engine.rootDocumentNode().contextDateTime(), QDateTime({ 2026, 3, 2 }, { 19, 0 }, Qt::UTC));
    }

    void testBundle()
    {
        // The two passes differ just in their serial numbers. Both must come through as separate
        // results, in the order of the archive, and not be merged into one.
        const auto a = passFile(pass(u"eventTicket"_s, {}, {}, {}, u"A"_s));
        const auto b = passFile(pass(u"eventTicket"_s, {}, {}, {}, u"B"_s));
        ExtractorEngine engine;
        engine.setData(ZipWriter().add("a.pkpass", a).add("b.pkpass", b).write());
        const auto result = engine.extract();
        QCOMPARE(nodeTree(engine.rootDocumentNode()),
            u"application/vnd.apple.pkpasses[application/vnd.apple.pkpass,application/vnd.apple.pkpass]"_s);
        QCOMPARE(result.size(), 2);
        QCOMPARE(at(result, u"0.pkpassSerialNumber"_s), u"A"_s);
        QCOMPARE(at(result, u"1.subjectOf"_s), u"[\"pkpass://pass.example.test/B\"]"_s);
    }

    void testHostile_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");

        // An event ticket like this gives a reservation when it is read from an intact archive, as
        // testPassResult() shows. For the rows built on it, the empty result is therefore due to
        // the archive around it.
        const auto good = QJsonDocument(pass(u"eventTicket"_s, {}, {})).toJson();
        const auto passData = passFile(pass(u"eventTicket"_s, {}, {}));
        ZipWriter many;
        // Each entry is a good pass, so an empty result means that the bundle is refused as a
        // whole and not cut off after some number of entries.
        for (int i = 0; i < 10'000; ++i) {
            many.add("e" + QByteArray::number(i) + ".pkpass", passData);
        }
        const auto manyData = many.write();
        auto cut = passData;
        // Removes the 22-byte end record and the last 8 bytes of the directory before it, so the
        // list of entries cannot be found.
        cut.truncate(cut.size() - 30);
        // In the bomb row 20,000,000 spaces follow the JSON while the entry claims the size of the
        // JSON alone. Spaces at the end are valid JSON, so a parser would accept the content, and
        // the false size has to be the reason for refusal. The rows with .. carry good passes and
        // differ just in their entry names.
        const QList<std::pair<const char *, QByteArray>> files {
            { "broken ZIP", cut },
            { "pass.json not JSON", ZipWriter().add("pass.json", "{\"eventTicket\": ").write() },
            { "missing fields", passFile({ { u"serialNumber"_s, u"1"_s } }) },
            { "10000 entries", manyData },
            { "entry claiming 4 GiB", ZipWriter().addDeflatedClaiming("pass.json", good, 0xFFFFFFF0u).write() },
            { "bomb lying about its size",
                ZipWriter()
                    .addDeflatedClaiming("pass.json", good + QByteArray(20'000'000, ' '), quint32(good.size()))
                    .write() },
            { "pass.json named with ..", ZipWriter().add("../pass.json", good).write() },
            { "bundle entries named with ..",
                ZipWriter().add("../a.pkpass", passData).add("x/../../b.pkpass", passData).write() },
        };
        // The name forces the data on one of the two processors even where its content would not
        // be recognised; the row without a name tests the detection. Eight archives make 24 rows.
        for (const auto &[name, data] : files) {
            QTest::newRow(QByteArray(QByteArray(name) + ", detected").constData()) << data << QString();
            QTest::newRow(QByteArray(QByteArray(name) + ", as pass").constData()) << data << u"x.pkpass"_s;
            QTest::newRow(QByteArray(QByteArray(name) + ", as bundle").constData()) << data << u"x.pkpasses"_s;
        }
    }
    void testHostile()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QCOMPARE(extract(data, fileName), QJsonArray());
        // A refusal may be logged once. More messages would mean that the reader reports entry by
        // entry, which matters with 10,000 of them.
        QVERIFY2(MessageCollector::messages.size() <= 1, qPrintable(MessageCollector::messages.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(PkPassProcessorsTest)
#include "tst_pkpassprocessors.moc"
