/*
 * Feeds UIC 918.3 and DOSIPAS rail ticket barcodes through their document processors and checks
 * the context date, the JSON-LD result and the handling of malformed bytes. uicBarcode and
 * dosipasFrame assemble the input from single records or blocks; convert sniffs the bytes, expands
 * the node and lets the processor build its result; checkPairs then looks up path=value strings in
 * the JSON. The processors run without an engine, which is passed as null. Log messages are shared
 * state in MessageCollector, cleared before each row so that a test can limit how many its own
 * input causes.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "jsonld/jsonlddocument.h"
#include "processors/dosipasdocumentprocessor_p.h"
#include "processors/uic9183documentprocessor_p.h"

#include "shared/bitwriter.h"
#include "shared/messagecollector.h"
#include "shared/uic9183writer.h"
#include "uper/dosipasfixtures.h"
#include "uper/fcbconverterfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::MessageCollector;
using TestSupport::Uic9183LayoutField;
using TestSupport::Uic9183Writer;

using FieldList = QList<Uic9183LayoutField>;

namespace {
// N is deduced from the array, so the size is exact even when the data contains zero bytes, at
// which a plain C string would end. The bytes are copied.
template<std::size_t N>
QByteArray fixture(const unsigned char (&data)[N])
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(N));
}

// The token covers the complete raw barcode, not a single record. Rows that check it therefore
// keep their barcode in a variable and use it both as input and here.
QString token(const QByteArray &raw)
{
    return QLatin1String("aztecbin:") + QString::fromLatin1(raw.toBase64());
}

// The common RCT2 parts: validity, an outbound trip Berlin - Munich.
FieldList rct2(const QString &title, const FieldList &more = {})
{
    FieldList fields { { 0, 14, 38, title }, { 0, 52, 19, u"Erika Mustermann"_s },
        { 3, 1, 48, u"Gültig vom 01.02.2024 bis 03.02.2024"_s } };
    return fields + more;
}

// The dates carry no year, yet the rows expect 2024-02-01; both the validity text in rct2() and
// the U_HEAD date state 2024. The last field, 2, is the class and comes out as seatingType.
const FieldList Outbound { { 6, 1, 5, u"01.02"_s }, { 6, 7, 5, u"10:15"_s }, { 6, 13, 17, u"Berlin Hbf"_s },
    { 6, 34, 17, u"München Hbf"_s }, { 6, 52, 5, u"01.02"_s }, { 6, 58, 5, u"14:30"_s }, { 6, 66, 5, u"2"_s } };
// The return trip uses fields starting with 7 where the outbound trip uses 6, so both lists can be
// joined in one layout.
const FieldList Return { { 7, 1, 5, u"03.02"_s }, { 7, 7, 5, u"16:00"_s }, { 7, 13, 17, u"München Hbf"_s },
    { 7, 34, 17, u"Berlin Hbf"_s }, { 7, 52, 5, u"03.02"_s }, { 7, 58, 5, u"20:45"_s }, { 7, 66, 5, u"1"_s } };
// Read as trainNumber "ICE 123", seatSection "5" and seatNumber "45, 46", but only for ticket
// types that include a reservation.
const FieldList Train { { 8, 0, 72, u"ZUG 123 ICE WAGEN 5 PLATZ 45, 46"_s } };
// Decimal comma and asterisks are part of the input; the rows expect 49.9 and EUR.
const FieldList Price { { 13, 52, 19, u"***EUR 49,90***"_s } };

// Builds a barcode from the records asked for. An empty layout or flex leaves its record out, and
// head = false drops U_HEAD, so that a row can show which record a value comes from. flexVersion
// is written as the version of the U_FLEX record, with 13 for FCB 1.3.
QByteArray uicBarcode(const FieldList &layout, const QByteArray &flex = {}, int flexVersion = 3, bool head = true)
{
    // These values return in the expectations: 1080 as uic:1080, ABC123 as ticket or reservation
    // number, and 150320241030 as 15 March 2024, 10:30.
    QByteArray payload = head ? Uic9183Writer::head("1080", "ABC123", "150320241030") : QByteArray();
    if (!layout.isEmpty()) {
        payload += Uic9183Writer::layout(layout);
    }
    if (!flex.isEmpty()) {
        payload += Uic9183Writer::record("U_FLEX", flexVersion, flex);
    }
    return Uic9183Writer::barcode(payload);
}

// A DOSIPAS version 1 frame signed at level 1, so that its third byte is 'c'.
QByteArray dosipasFrame(const QList<std::pair<QByteArray, QByteArray>> &blocks)
{
    // The encoding is a plain run of bits without names or tags, so the order of the writes is the
    // format; a field added, dropped or moved shifts everything behind it.
    TestSupport::BitWriter w;
    w.write(0, 1); // no level 2 signature
    // With the one bit before it, the length octet 2 and seven bits per character, the frame
    // starts 0x01, 'U'. The third byte holds the seven bits of '1' (0110001) and the first
    // presence bit below: 01100011, which is 'c'. With that bit clear it would be 'b', and with
    // "U2" it would be 'e'.
    w.writeIA5("U1");
    w.write(0b10, 2); // level 1 signature, no level 2 data
    w.write(0b10000000, 8); // security provider number only
    w.writeConstrained(1080, 1, 32000);
    // The number of blocks goes first, then each block as its format name and its length-prefixed
    // bytes.
    w.writeLength(blocks.size());
    for (const auto &[format, data] : blocks) {
        w.writeIA5(format);
        w.writeOctets(data);
    }
    // The signature follows the signed data. It has to be written because the first presence bit
    // above announced it.
    w.writeOctets(QByteArray(16, 'S'));
    return w.data();
}

// The value at a dot-separated path, numbers as text; "-" when absent.
QString at(const QJsonValue &root, const QString &path)
{
    QJsonValue v = root;
    // A part that parses as a number indexes an array, any other is an object key:
    // "0.reservationFor.trainNumber" takes the first element, then two keys. A missing key or
    // index yields Undefined, and looking further into that stays Undefined, so an absent parent
    // needs no check of its own.
    for (const auto &part : path.split(u'.')) {
        bool isIndex = false;
        const auto index = part.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(part);
    }
    // Typed JSON-LD values such as date-times are objects with the text in @value. Unwrapping them
    // before the type checks below lets a row write just the text.
    if (v.isObject() && v.toObject().contains(u"@value"_s)) {
        v = v.toObject().value(u"@value"_s);
    }
    if (v.isUndefined()) {
        return u"-"_s;
    }
    if (v.isDouble()) {
        // The default format keeps six significant digits: 49.90 becomes "49.9", while a larger
        // number would be rounded.
        return QString::number(v.toDouble());
    }
    if (v.isString()) {
        return v.toString();
    }
    return QString::fromUtf8(QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact));
}

// What the processor builds for @p data.
QJsonArray convert(const QByteArray &data)
{
    // The calls follow a fixed order: expandChildren prepares the node, beforeExtractors then
    // fills its result, and only after that is there something to turn into JSON. Bytes that no
    // reader takes give an empty array, which the callers' size checks report.
    ExtractorDocumentNodeFactory factory;
    auto node = factory.createNode(data);
    if (node.isNull()) {
        qWarning() << "no node";
        return {};
    }
    node.processor()->expandChildren(node, nullptr);
    node.processor()->beforeExtractors(node, nullptr);
    return JsonLdDocument::toJson(node.result().result());
}

// Compares each "path=value" string with the result and prints the whole JSON on a mismatch.
// QCOMPARE leaves only this helper when it fails, not the test that called it, so the call belongs
// at the end of a test.
void checkPairs(const QJsonArray &result, const QStringList &expected)
{
    for (const auto &pair : expected) {
        // The split is at the first '=', since the Base64 tokens on the right can end in '='
        // themselves.
        const auto eq = pair.indexOf(u'=');
        const auto got = at(result, pair.left(eq));
        if (got != pair.mid(eq + 1)) {
            qWarning().noquote() << QJsonDocument(result).toJson();
        }
        QCOMPARE(got, pair.mid(eq + 1));
    }
}
} // namespace

class RailTicketProcessorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MessageCollector::install(); }
    // Runs before every data row, so neither earlier rows nor the building of the rows count
    // towards a row's log limit.
    void init() { MessageCollector::messages.clear(); }

    // The rows go through the order of precedence: a date inherited from the parent, then the FCB
    // issuing time, then U_HEAD, then no date at all.
    void uicContextDate_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QDateTime>("inherited");
        QTest::addColumn<QDateTime>("expected");

        const auto flex = fixture(reservation_v3);
        const QDateTime mail({ 2024, 1, 20 }, { 8, 0 }, QTimeZone::utc());
        // The issuing time encoded in the reservation_v3 fixture; it differs from the U_HEAD date,
        // so the row shows which one was taken.
        const QDateTime issued({ 2024, 5, 10 }, { 10, 0 }, QTimeZone::utc());
        // U_HEAD gives local time
        const QDateTime head({ 2024, 3, 15 }, { 10, 30 });
        QTest::newRow("an inherited date is kept") << uicBarcode({}, flex) << mail << mail;
        QTest::newRow("FCB issuing time before U_HEAD") << uicBarcode({}, flex) << QDateTime() << issued;
        QTest::newRow("U_HEAD without FCB") << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound)) << QDateTime() << head;
        // Three bytes that cannot be decoded as FCB must not block the fallback to U_HEAD.
        QTest::newRow("undecodable FCB: U_HEAD") << uicBarcode({}, "\xff\xff\xff") << QDateTime() << head;
        QTest::newRow("neither") << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound), {}, 3, false) << QDateTime()
                                 << QDateTime();
    }
    void uicContextDate()
    {
        QFETCH(QByteArray, data);
        QFETCH(QDateTime, inherited);
        QFETCH(QDateTime, expected);

        ExtractorDocumentNode parent;
        parent.setContextDateTime(inherited);
        ExtractorDocumentNodeFactory factory;
        auto node = factory.createNode(data);
        QCOMPARE(node.mimeType(), u"internal/uic9183"_s);
        // The parent with its date has to be attached before expandChildren, which must find an
        // inherited date in order to keep it.
        node.setParent(parent);
        node.processor()->expandChildren(node, nullptr);
        // Comparing milliseconds ignores whether a date is held in UTC or local time. Validity is
        // compared separately, as the number alone does not tell a missing date.
        QCOMPARE(node.contextDateTime().toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(node.contextDateTime().isValid(), expected.isValid());
        QVERIFY(node.childNodes().empty());
    }

    void uicConversion_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");

        // Only a departure station, so no trip can be formed. The title, holder and validity
        // remain for a plain ticket.
        const auto ticketOnly = uicBarcode(rct2(u"FAHRKARTE"_s, { { 6, 13, 17, u"Berlin Hbf"_s } }));
        // The train line is present, but for this title trainNumber and seatNumber are expected to
        // be absent: only the class is taken over.
        QTest::newRow("transport with a return: two reservations")
            << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound + Return + Train)) << 2
            << QStringList { u"0.@type=TrainReservation"_s, u"0.reservationFor.departureStation.name=Berlin Hbf"_s,
                   u"0.reservationFor.arrivalStation.name=München Hbf"_s, u"0.reservationFor.departureDay=2024-02-01"_s,
                   u"0.reservationFor.departureTime=2024-02-01T10:15:00"_s,
                   u"0.reservationFor.arrivalTime=2024-02-01T14:30:00"_s,
                   u"0.reservationFor.provider.identifier=uic:1080"_s, u"0.reservationFor.trainNumber=-"_s,
                   u"0.reservedTicket.ticketedSeat.seatingType=2"_s, u"0.reservedTicket.ticketedSeat.seatNumber=-"_s,
                   u"0.reservedTicket.validFrom=-"_s, u"1.@type=TrainReservation"_s,
                   u"1.reservationFor.departureStation.name=München Hbf"_s,
                   u"1.reservationFor.arrivalStation.name=Berlin Hbf"_s, u"1.reservationFor.departureDay=2024-02-03"_s,
                   u"1.reservationFor.departureTime=2024-02-03T16:00:00"_s,
                   u"1.reservationFor.provider.identifier=uic:1080"_s, u"0.reservationNumber=ABC123"_s,
                   u"1.underName.name=Erika Mustermann"_s };
        QTest::newRow("transport without a return station: one reservation")
            << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound)) << 1
            << QStringList { u"0.reservationFor.departureStation.name=Berlin Hbf"_s };
        // The same fields as in the first row under another title: now the train and seats are
        // read and the return fields are ignored, so the count drops from 2 to 1.
        QTest::newRow("ticket and reservation: train and seat, never a return")
            << uicBarcode(rct2(u"TICKET + RESERVATION"_s, Outbound + Return + Train)) << 1
            << QStringList { u"0.reservationFor.trainNumber=ICE 123"_s,
                   u"0.reservedTicket.ticketedSeat.seatSection=5"_s,
                   u"0.reservedTicket.ticketedSeat.seatNumber=45, 46"_s,
                   u"0.reservedTicket.name=TICKET + RESERVATION"_s };
        // The name is a fixed text here, not the title from the layout as in the row above.
        QTest::newRow("upgrade: named Upgrade")
            << uicBarcode(rct2(u"UPGRADE"_s, Outbound)) << 1
            << QStringList { u"0.reservedTicket.name=Upgrade"_s, u"0.reservationFor.trainNumber=-"_s };
        QTest::newRow("reservation: named Reservation")
            << uicBarcode(rct2(u"RESERVIERUNG"_s, Outbound + Train)) << 1
            << QStringList { u"0.reservedTicket.name=Reservation"_s, u"0.reservationFor.trainNumber=ICE 123"_s };
        // Departure and arrival are both 01.02 10:15. Such a pair is taken as no real time, so the
        // day stays and both times are left out.
        QTest::newRow("equal outbound times set no trip times")
            << uicBarcode(rct2(u"FAHRKARTE"_s,
                   { { 6, 1, 5, u"01.02"_s }, { 6, 7, 5, u"10:15"_s }, { 6, 13, 17, u"Berlin Hbf"_s },
                       { 6, 34, 17, u"München Hbf"_s }, { 6, 52, 5, u"01.02"_s }, { 6, 58, 5, u"10:15"_s } }))
            << 1
            << QStringList { u"0.reservationFor.departureDay=2024-02-01"_s, u"0.reservationFor.departureTime=-"_s,
                   u"0.reservationFor.arrivalTime=-"_s };
        // 00:00 with no arrival fields counts as "no time given" and not as a departure at
        // midnight.
        QTest::newRow("midnight without arrival is a day only")
            << uicBarcode(rct2(u"FAHRKARTE"_s,
                   { { 6, 1, 5, u"01.02"_s }, { 6, 7, 5, u"00:00"_s }, { 6, 13, 17, u"Berlin Hbf"_s },
                       { 6, 34, 17, u"München Hbf"_s } }))
            << 1 << QStringList { u"0.reservationFor.departureTime=-"_s, u"0.reservationFor.arrivalTime=-"_s };
        // The price belongs to the reservation and must not be repeated on its reservedTicket.
        QTest::newRow("RCT2 price on the reservations")
            << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound + Price)) << 1
            << QStringList { u"0.totalPrice=49.9"_s, u"0.priceCurrency=EUR"_s, u"0.reservedTicket.totalPrice=-"_s };
        // Validity days widen to full days: 01.02. starts at 00:00:00 and 03.02. ends at 23:59:59.
        QTest::newRow("rejected trip without FCB: a single ticket")
            << ticketOnly << 1
            << QStringList { u"0.@type=Ticket"_s, u"0.name=FAHRKARTE"_s, u"0.ticketToken="_s + token(ticketOnly),
                   u"0.issuedBy.identifier=uic:1080"_s, u"0.ticketNumber=ABC123"_s,
                   u"0.underName.name=Erika Mustermann"_s, u"0.validFrom=2024-02-01T00:00:00"_s,
                   u"0.validUntil=2024-02-03T23:59:59"_s };
        // The layout has a complete outbound trip, yet a pass gives no reservation.
        QTest::newRow("rail pass: a single ticket with the RCT2 price")
            << uicBarcode(rct2(u"INTERRAIL"_s, Outbound + Price)) << 1
            << QStringList { u"0.@type=Ticket"_s, u"0.totalPrice=49.9"_s, u"0.priceCurrency=EUR"_s };

        // The three FCB versions have to lead to the same reservation, so one list of expectations
        // serves them all. Only the token differs, as it is made from each barcode.
        for (const auto &[name, flex, version] : { std::tuple { "3", fixture(reservation_v3), 3 },
                 std::tuple { "2", fixture(reservation_v2), 2 }, std::tuple { "1.3", fixture(reservation_v13), 13 } }) {
            const auto data = uicBarcode({}, flex, version);
            QTest::newRow(qPrintable(u"FCB version %1: a train reservation"_s.arg(QLatin1String(name))))
                << data << 1
                << QStringList { u"0.@type=TrainReservation"_s, u"0.reservationFor.trainNumber=ICE 599"_s,
                       u"0.reservationFor.departureStation.name=Frankfurt(Main)Hbf"_s,
                       u"0.reservationFor.arrivalStation.identifier=uic:8700011"_s,
                       u"0.reservationFor.departureTime=2024-05-12T10:00:00+02:00"_s,
                       u"0.reservedTicket.ticketToken="_s + token(data), u"0.reservationNumber=RES1"_s };
        }
        // Without U_HEAD and layout everything comes from the vendor record: 01032024 and 02032024
        // give the validity, and the S block gives the name Flexpreis.
        const auto vendorOnly = Uic9183Writer::barcode(
            Uic9183Writer::vendor0080BL(3, { Uic9183Writer::orderBlock(3, "01032024", "02032024", "SERIAL1234") },
                Uic9183Writer::sBlock("001", "Flexpreis")));
        QTest::newRow("only a vendor record: a ticket from it")
            << vendorOnly << 1
            << QStringList { u"0.@type=Ticket"_s, u"0.name=Flexpreis"_s, u"0.ticketToken="_s + token(vendorOnly),
                   u"0.validFrom=2024-03-01T00:00:00"_s, u"0.validUntil=2024-03-02T23:59:59"_s };
        // Overwrites the length stated in the U_HEAD record, so that it claims more bytes than the
        // payload has. The barcode still yields a ticket with its token.
        const auto broken = Uic9183Writer::barcode(Uic9183Writer::head().replace(8, 4, "9999"));
        QTest::newRow("record larger than the payload: a bare ticket")
            << broken << 1 << QStringList { u"0.@type=Ticket"_s, u"0.ticketToken="_s + token(broken) };
        // The layout has a title but no stations and the FCB data has no documents, so neither
        // source offers a trip.
        const auto noDocuments = uicBarcode(rct2(u"FAHRKARTE"_s), fixture(noDocuments_v3));
        QTest::newRow("FCB without documents: a single ticket")
            << noDocuments << 1 << QStringList { u"0.@type=Ticket"_s, u"0.ticketToken="_s + token(noDocuments) };
        // the parser takes the stations from the FCB data first
        QTest::newRow("RCT2 trip and FCB reservation both")
            << uicBarcode(rct2(u"FAHRKARTE"_s, Outbound), fixture(reservation_v3)) << 2
            << QStringList { u"0.reservationFor.departureStation.name=Frankfurt(Main)Hbf"_s,
                   u"0.reservationFor.departureDay=2024-02-01"_s, u"0.reservationFor.trainNumber=-"_s,
                   u"1.reservationFor.trainNumber=ICE 599"_s, u"1.reservationFor.departureDay=2024-05-12"_s };
    }
    void uicConversion()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(QStringList, expected);

        const auto result = convert(data);
        if (result.size() != count) {
            qWarning().noquote() << QJsonDocument(result).toJson();
        }
        QCOMPARE(result.size(), count);
        // only the record reader may complain, once, about a broken record
        const qsizetype logLines = QByteArray(QTest::currentDataTag()).startsWith("record larger") ? 1 : 0;
        QVERIFY2(MessageCollector::messages.size() <= logLines, qPrintable(MessageCollector::messages.join(u'\n')));
        // Comes after the log check, because checkPairs writes a warning of its own on a mismatch.
        checkPairs(result, expected);
    }

    void dosipasConversion_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A count of -1 leaves the number of elements open; the test then checks the token of each
        // element instead.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");

        const auto vendorOnly = dosipasFrame({ { "_1080VENDOR", "\x01\x02\x03" } });
        QTest::newRow("no FCB block: one ticket with the token")
            << vendorOnly << 1
            << QStringList { u"0.@type=Ticket"_s, u"0.ticketToken="_s + token(vendorOnly), u"0.name=-"_s };
        // The usable FCB3 block stands between a vendor block and an undecodable second FCB3.
        // Exactly one reservation shows that neither neighbour adds to or spoils the result.
        const auto reservation
            = dosipasFrame({ { "_1080VENDOR", "\x01" }, { "FCB3", fixture(reservation_v3) }, { "FCB3", "\xff" } });
        QTest::newRow("FCB3 block: train reservations")
            << reservation << 1
            << QStringList { u"0.@type=TrainReservation"_s, u"0.reservationFor.trainNumber=ICE 599"_s,
                   u"0.reservationFor.arrivalStation.name=Paris Est"_s,
                   u"0.reservedTicket.ticketToken="_s + token(reservation) };
        const auto undecodable = dosipasFrame({ { "FCB3", "\xff\xff" } });
        QTest::newRow("undecodable FCB3 block: one ticket")
            << undecodable << 1 << QStringList { u"0.@type=Ticket"_s, u"0.ticketToken="_s + token(undecodable) };
        // The issuer uic:0080 can only come from the FCB data, as dosipasFrame writes 1080 as the
        // security provider.
        const auto documentless = dosipasFrame({ { "FCB3", fixture(noDocuments_v3) } });
        QTest::newRow("FCB3 without documents: the ticket completed from it")
            << documentless << 1
            << QStringList { u"0.@type=Ticket"_s, u"0.issuedBy.identifier=uic:0080"_s,
                   u"0.ticketToken="_s + token(documentless) };
        QTest::newRow("version 2 frame") << fixture(dosipasV2Full) << -1 << QStringList();
        QTest::newRow("version 1 frame") << fixture(dosipasV1Full) << -1 << QStringList();
    }
    void dosipasConversion()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(QStringList, expected);

        ExtractorDocumentNodeFactory factory;
        // Makes sure the bytes are recognised as DOSIPAS without a hint, so that the result below
        // comes from that processor.
        QCOMPARE(factory.createNode(data).mimeType(), u"internal/uic-dosipas"_s);
        const auto result = convert(data);
        if (count < 0) {
            QVERIFY(!result.isEmpty());
            for (const auto &element : result) {
                // An element is either a reservation, with the token on its reservedTicket, or a
                // ticket with the token on itself. The path that does not apply gives "-" and
                // cannot match.
                QVERIFY(at(element, u"reservedTicket.ticketToken"_s).startsWith(token(data))
                    || at(element, u"ticketToken"_s) == token(data));
            }
        } else {
            QCOMPARE(result.size(), count);
        }
        checkPairs(result, expected);
    }

    // Bytes a reader rejects give a null node and at most one log line.
    void hostile_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("data");
        // States whether creating a node with the MIME type given must fail; false marks damaged
        // input that the reader still accepts.
        QTest::addColumn<bool>("null");

        const QString uic = u"internal/uic9183"_s;
        const QString dosipas = u"internal/uic-dosipas"_s;
        const auto good = uicBarcode(rct2(u"FAHRKARTE"_s, Outbound), fixture(reservation_v3));
        QTest::newRow("UIC: cut in the header") << uic << good.left(20) << true;
        // the reader inflates what there is of a cut payload or one shorter than stated
        QTest::newRow("UIC: cut in the payload") << uic << good.left(good.size() - 10) << false;
        QTest::newRow("UIC: payload not zlib") << uic << Uic9183Writer::barcodeWithMessage(QByteArray(60, 'x')) << true;
        // Replaces only the stated message size in the header; the compressed data behind it stays
        // whole.
        QTest::newRow("UIC: message size beyond the data")
            << uic << Uic9183Writer::barcodeWithMessage(Uic9183Writer::compress("U_HEAD")).replace(64, 4, "9999")
            << false;
        QTest::newRow("UIC: no records") << uic << Uic9183Writer::barcode({}) << true;
        QTest::newRow("UIC: only a magic") << uic << QByteArray("#UT01") << true;
        QTest::newRow("UIC: garbage") << uic << QByteArray(300, '\xa5') << true;

        const auto frame = dosipasFrame({ { "FCB3", fixture(reservation_v3) } });
        // These three bytes are all that marks the frame as version 1, with nothing behind them to
        // read.
        QTest::newRow("DOSIPAS: just the start") << dosipas << frame.left(3) << true;
        QTest::newRow("DOSIPAS: cut in the data block") << dosipas << frame.left(frame.size() / 2) << true;
        // 'e' in the third byte turns "U1" into "U2" and keeps the signature bit, so a version 1
        // body is read by version 2 rules.
        QTest::newRow("DOSIPAS: version 2 start with a version 1 body")
            << dosipas << QByteArray(frame).replace(2, 1, "e") << true;
        // 0x81 differs from the usual first byte 0x01 in the top bit, which announces a level 2
        // signature; the ones that follow set every presence bit and length.
        QTest::newRow("DOSIPAS: all ones") << dosipas << ("\x81Uc"_ba + QByteArray(400, '\xff')) << true;
        // all members absent or empty is a well-formed frame
        QTest::newRow("DOSIPAS: all zeros") << dosipas << ("\x01Ue"_ba + QByteArray(400, '\0')) << false;
        QTest::newRow("DOSIPAS: version 2 cut")
            << dosipas << fixture(dosipasV2Full).left(qsizetype(sizeof(dosipasV2Full)) - 40) << true;
        QTest::newRow("DOSIPAS: unsigned frame") << dosipas << fixture(dosipasV1Single) << true;
        QTest::newRow("DOSIPAS: other data") << dosipas << QByteArray("hello world, no ticket") << true;
    }
    void hostile()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, data);
        QFETCH(bool, null);

        ExtractorDocumentNodeFactory factory;
        // Naming the MIME type passes over the sniffing, so the reader itself has to cope with the
        // bytes.
        auto typed = factory.createNode(data, {}, mimeType);
        QCOMPARE(typed.isNull(), null);
        if (!typed.isNull()) {
            // what a reader lets through still gives the bare ticket
            typed.processor()->expandChildren(typed, nullptr);
            typed.processor()->beforeExtractors(typed, nullptr);
            QCOMPARE(typed.result().size(), 1);
        }
        QVERIFY2(MessageCollector::messages.size() <= 1, qPrintable(MessageCollector::messages.join(u'\n')));
        // and sniffed, no ticket node either
        if (null) {
            // Sniffing may settle on another type or on none; it just must not report the ticket
            // type for data its reader rejects.
            QVERIFY(factory.createNode(data).mimeType() != mimeType);
        }
    }
};

QTEST_GUILESS_MAIN(RailTicketProcessorsTest)
#include "tst_railticketprocessors.moc"
